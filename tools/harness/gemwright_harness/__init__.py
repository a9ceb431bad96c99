"""The harness: Gemwright's Windows programs under Wine on a virtual display,
built, started, driven and watched as a user would, through one long-lived
desktop-probe session; the end-to-end tests, the play command, the
benchmarks and the release check stand on it."""
