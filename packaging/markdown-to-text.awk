# Plain text, for README.txt, from the sections of a Markdown file whose
# headings are listed in `sections` ("title|title|..."), in the order they
# come there, each with its subsections: headings underlined (subsections'
# with "~", and the sections' own too when `subsections` is 1: they follow
# another file's section), paragraphs and list items filled to 76 columns,
# code blocks kept, each table row as its first cell followed by the others
# under their column names, a link as its text, pictures left out. Input
# ASCII (mawk counts bytes).
BEGIN {
  width = 76
  wanted = "|" sections "|"
}

function fill(text, first, rest,    words, n, i, line, out) {
  n = split(text, words, " ")
  line = first
  for (i = 1; i <= n; i++) {
    if (line != first && line != rest && length(line) + 1 + length(words[i]) > width) {
      out = out line "\n"
      line = rest
    }
    line = line ((line == first || line == rest) ? "" : " ") words[i]
  }
  return out line
}

# Prints a line; never two empty lines in a row.
function emit(text) {
  if (text != "" || !blank) print text
  blank = text == ""
}

# A link, [text](target), as its text: the target is another file or a part
# of one. Links are taken out of whole paragraphs, as one may span lines.
function unlinked(text,    link) {
  while (match(text, /\[[^]]*\]\([^)]*\)/)) {
    link = substr(text, RSTART, RLENGTH)
    text = substr(text, 1, RSTART - 1) substr(link, 2, index(link, "](") - 2) substr(text, RSTART + RLENGTH)
  }
  return text
}

function flush() {
  if (paragraph != "") emit(fill(unlinked(paragraph), lead, hang))
  paragraph = ""
}

function cells(row, parts,    n, i) {
  sub(/^\| */, "", row)
  sub(/ *\|$/, "", row)
  n = split(row, parts, / *\| */)
  return n
}

/^#+ / {
  flush()
  level = index($0, " ") - 1
  title = substr($0, level + 2)
  if (index(wanted, "|" title "|")) {
    printing = 1
    section_level = level
  } else if (level <= section_level) {
    printing = 0
  }
  if (printing) {
    underline = title
    gsub(/./, level > section_level || subsections ? "~" : "-", underline)
    emit(title)
    emit(underline)
  }
  table = 0
  next
}
!printing { next }
{ gsub(/`/, "") }
/^!\[/ { next }
/^$/ { flush(); table = 0; emit(""); next }
/^\|/ {
  flush()
  if (!table) { table = cells($0, names); next }
  if ($0 ~ /^[|: -]+$/) next
  n = cells(unlinked($0), row)
  emit(fill(row[1], "", ""))
  for (i = 2; i <= n; i++) emit(fill(tolower(names[i]) ": " row[i], "    ", "      "))
  next
}
/^([0-9]+\.|-) / {
  flush()
  marker = $1
  lead = marker " "
  hang = sprintf("%" length(lead) "s", "")
  paragraph = substr($0, length(lead) + 1)
  next
}
/^    / && paragraph == "" { emit($0); next }
{
  if (paragraph == "") { lead = ""; hang = "" }
  line = $0
  sub(/^ +/, "", line)
  paragraph = paragraph (paragraph == "" ? "" : " ") line
}
END { flush() }
