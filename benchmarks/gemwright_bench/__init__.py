"""The benchmarks (BENCHMARKS.md): the native build's benchmark programs,
and the real Windows programs under Wine driven through the end-to-end
harness (gemwright_harness). `python3 -m gemwright_bench` runs them, as
scripts/bench/run-all.sh does."""
