"""Finds a fact of the program's headers written out again in the scripts or
the Python harness (tests, play command, benchmarks), where it would go stale when the header changes:
each text of the facts file as a string literal, and each of its numbers
from 10 up as a number in code. Comments and docstrings may speak of them.

    python3 tests/e2e/facts/check_restated.py FACTS_JSON

Exit status 1, with every place named, when something is restated."""
from __future__ import annotations

import ast
import io
import json
import shlex
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
# Smaller numbers (an index, a count, a byte) are too common to tell.
SMALLEST_NUMBER = 10
# A number of the program's that code also uses for its own sake.
UNIT_NUMBERS = {1000}  # milliseconds in a second
# Facts whose numbers other code also has for reasons of its own: durations
# (a test's own limit of 100 ms), the top setting value (Speed 100 as a test's
# input), the settings file's length (1024, a kibibyte, a screen's height) and
# a colour's components (any picture's). Their texts are still checked.
NUMBERS_NOT_CHECKED = ("_ms", "max_setting_value", "settings_file_length", "normal_colour")


def fact_values(value, texts: set[str], numbers: set[int]) -> None:
    if isinstance(value, str):
        texts.add(value)
    elif isinstance(value, bool):
        return
    elif isinstance(value, int):
        if value >= SMALLEST_NUMBER and value not in UNIT_NUMBERS:
            numbers.add(value)
    elif isinstance(value, dict):
        for key, item in value.items():
            fact_values(item, texts, numbers if not key.endswith(NUMBERS_NOT_CHECKED) else set())
    elif isinstance(value, list):
        for item in value:
            fact_values(item, texts, numbers)


def docstrings(tree: ast.AST) -> set[int]:
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, (ast.Module, ast.ClassDef, ast.FunctionDef, ast.AsyncFunctionDef)) and node.body:
            first = node.body[0]
            if isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant):
                found.add(id(first.value))
    return found


def python_literals(path: Path):
    """(line, value) of each string and number in the code."""
    tree = ast.parse(path.read_text(), str(path))
    skip = docstrings(tree)
    for node in ast.walk(tree):
        if isinstance(node, ast.Constant) and id(node) not in skip and not isinstance(node.value, bool):
            if isinstance(node.value, (str, int)):
                yield node.lineno, node.value


def shell_literals(path: Path):
    for number, line in enumerate(path.read_text().splitlines(), start=1):
        lexer = shlex.shlex(io.StringIO(line), posix=True, punctuation_chars=True)
        lexer.commenters = "#"
        lexer.whitespace_split = True
        try:
            words = list(lexer)
        except ValueError:  # a quote that goes on over the next line
            words = line.split("#", 1)[0].split()
        for word in words:
            yield number, int(word) if word.isdigit() else word


def states(literal: str, text: str) -> bool:
    """A literal states a text when it is that text, or holds it whole where
    the text is long and marked enough (a name with a dot, words with a
    blank) not to be a word of a message."""
    if literal == text:
        return True
    return len(text) >= 8 and (" " in text.strip() or "." in text) and text in literal


def restated(path: Path, texts: set[str], numbers: set[int]) -> list[str]:
    literals = python_literals(path) if path.suffix == ".py" else shell_literals(path)
    found = []
    for line, value in literals:
        if isinstance(value, int) and value in numbers:
            found.append(f"{path.relative_to(ROOT)}:{line}: the number {value}")
        elif isinstance(value, str):
            text = next((t for t in texts if states(value, t)), None)
            if text:
                found.append(f"{path.relative_to(ROOT)}:{line}: the text \"{text}\"")
    return found


# The harness's Python: the end-to-end tests, the play command, the benchmarks.
PYTHON_FOLDERS = ("tests/e2e", "tools/harness", "tools/play", "benchmarks", "scripts")


def checked_files() -> list[Path]:
    shell = [p for p in (ROOT / "scripts").rglob("*") if p.is_file() and p.suffix in ("", ".sh")]
    python = [p for folder in PYTHON_FOLDERS for p in (ROOT / folder).rglob("*.py")
              if p.resolve() != Path(__file__).resolve()]
    return sorted(shell + python)


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print("usage: check_restated.py FACTS_JSON", file=sys.stderr)
        return 2
    texts: set[str] = set()
    numbers: set[int] = set()
    facts = json.loads(Path(argv[1]).read_text())
    # The labels' names are how a test names the label it reads, as a key.
    facts.pop("labels", None)
    fact_values(facts, texts, numbers)
    # A menu caption's text without its access key's mark is as much a fact.
    texts |= {t.replace("&", "") for t in texts if "&" in t}
    texts = {t for t in texts if len(t) >= 4}
    found = [place for path in checked_files() for place in restated(path, texts, numbers)]
    for place in found:
        print(place)
    if found:
        print(f"{len(found)} facts of the headers restated; read them from the facts file instead", file=sys.stderr)
        return 1
    print(f"no fact of the headers restated in {len(checked_files())} files "
          f"({len(texts)} texts, {len(numbers)} numbers checked)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
