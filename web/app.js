// The page: takes a sheet (file, drop or paste) or a setup file (file or
// drop, told apart by the module), converts with the WebAssembly module at
// once, offers the setup file and the sheet, and shows the sheet beside what
// the file holds. A sheet opened, or decoded from a setup file, goes into
// the text area to mend. All conversion is the module's; this script only
// moves bytes and draws.
"use strict";

const pastedName = "pasted.txt";

const page = {
  choose: document.getElementById("choose"),
  fileInput: document.getElementById("file-input"),
  paste: document.getElementById("paste"),
  pasteRuler: document.getElementById("paste-ruler"),
  pasteMarks: document.getElementById("paste-marks"),
  pasteNote: document.getElementById("paste-note"),
  sheetName: document.getElementById("sheet-name"),
  nameNote: document.getElementById("name-note"),
  statusText: document.getElementById("status-text"),
  message: document.getElementById("message"),
  timing: document.getElementById("timing"),
  summary: document.getElementById("summary"),
  findings: document.getElementById("findings"),
  moreFindings: document.getElementById("more-findings"),
  warnings: document.getElementById("warnings"),
  differs: document.getElementById("differs"),
  download: document.getElementById("download"),
  downloadSheet: document.getElementById("download-sheet"),
  downloads: document.querySelector("#result .downloads"),
  scrollHint: document.getElementById("scroll-hint"),
  panes: document.getElementById("panes"),
  sheetView: document.getElementById("sheet-view"),
  listingPane: document.getElementById("listing-pane"),
  listingHeading: document.getElementById("listing-heading"),
  listingHead: document.querySelector("#listing thead tr"),
  listingBody: document.querySelector("#listing tbody"),
  result: document.getElementById("result"),
  template: document.getElementById("template"),
};

// The sheet now shown: { bytes, source, inBox }: its bytes exactly as the
// file had them, or as the text area's edits made them; where it came from
// ({ kind, from }, see sourceText); whether the text area holds it.
let current = null;
// What the text area holds: its text and the bytes it stands for
// (web/sheet_text.js), so that an edit changes only the bytes it touches.
let box = sheetText.fromBytes(new Uint8Array());
let converter = null;
let downloadUrl = null;
let sheetUrl = null;
// What no sheet can write of the setup file the sheet was decoded from,
// while it is shown unchanged: { from (the file's name), warnings, at
// ([offset, size] of each warning's bytes), atWords (those bytes in the
// module's words: "byte 5 and bytes 76-77") }, or null.
let unwritable = null;

// The sheet's physical lines, each with the byte offset it starts at.
function splitLines(bytes) {
  const lines = [];
  let start = 0;
  while (start < bytes.length) {
    const feed = bytes.indexOf(10, start);
    const end = feed < 0 ? bytes.length : feed + 1;
    lines.push({ start, end });
    start = end;
  }
  return lines;
}

// The index of the physical line that holds byte `offset`; the sheet's end
// is a line of its own, after the last.
function lineIndexAt(lines, offset) {
  let low = 0;
  let high = lines.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (lines[middle].end <= offset) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) {
    made.className = className;
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  return made;
}

// Sheets up to this many lines are shown in full; a longer one (a log with
// the sheet's lines in it) only around the lines the walk read, with the
// lines between left out.
const linesShownInFull = 2000;
const linesAround = 2;

// The most characters the converter reads of a line, and so the widest a
// ruler need be: the module says, once it has loaded.
let readLength = 0;

// Two rows that count a sheet's columns from 0, as the template's do; the
// columns the converter reads are highlighted, and the one a failed
// conversion found no value at stands out. Over the sheet as read and over
// the text area alike.
function rulerRows(columns, width) {
  const tens = element("span", "text tens");
  const units = element("span", "text units");
  for (let column = 0; column < width; ++column) {
    tens.append(column % 10 === 0 && column > 0 ? String((column / 10) % 10) : " ");
    const digit = element("span", "", String(column % 10));
    if (column === columns.missing) {
      digit.className = "missing";
    } else if (columns.read.includes(column)) {
      digit.className = "read";
    }
    units.append(digit);
  }
  return [tens, element("br"), units];
}

function showPasteRuler(columns) {
  page.pasteRuler.replaceChildren(...rulerRows(columns, readLength));
  followPaste();
}

// The ruler over the text area and the layer of marks under its text move
// with the text.
function followPaste() {
  const { scrollLeft, scrollTop } = page.paste;
  page.pasteRuler.scrollLeft = scrollLeft;
  page.pasteMarks.scrollLeft = scrollLeft;
  page.pasteMarks.scrollTop = scrollTop;
}

// The layer covers the text area's text and its padding, not its border or
// its scroll bars, so that both scroll alike.
function fitPasteMarks() {
  page.pasteMarks.style.width = `${page.paste.clientWidth}px`;
  page.pasteMarks.style.height = `${page.paste.clientHeight}px`;
  followPaste();
}
new ResizeObserver(fitPasteMarks).observe(page.paste);

// How much a finding weighs, the heaviest first: a line or a field takes
// the class of its heaviest.
const severities = ["error", "warning", "note"];

function heaviest(findings) {
  return severities.find((level) => findings.some((found) => found.severity === level));
}

// Whether a finding stands on a line of the sheet: one about the run's
// files (a setup name that surprises) is on line 0, no line, and has no
// place in the sheet to show.
function onALine(found) {
  return found.span.line > 0;
}

// Where the line of a finding's span begins in the sheet, in bytes: its
// offset is where its first column stands, or would stand on a line long
// enough, for a place past the line's end.
function spanLineStart(span) {
  return span.offset - span.first;
}

// Where a finding's span stands in the text area's text: { start, end },
// positions of the part on its line; and, for a span past the line's end
// (a value missing there, or the sheet's end), which the text area has no
// character for, `gap`, the columns between the line's end and the span,
// and `past`, the span's own.
function spanInBox(span) {
  const { bytes } = box;
  const lineStart = Math.min(spanLineStart(span), bytes.length);
  let lineEnd = bytes.indexOf(10, lineStart);
  lineEnd = lineEnd < 0 ? bytes.length : lineEnd;
  if (lineEnd > lineStart && bytes[lineEnd - 1] === 13) {
    --lineEnd;
  }
  const from = Math.min(span.offset, lineEnd);
  const to = Math.min(span.offset + span.last - span.first + 1, lineEnd);
  return {
    start: sheetText.textPosition(box, from),
    end: sheetText.textPosition(box, to),
    gap: from < to ? 0 : span.offset - lineEnd,
    past: from < to ? 0 : span.last - span.first + 1,
  };
}

// A run of the layer's text that findings (their indices in `marks`) are
// about: drawn unseen, underlined as the heaviest of them.
function markRun(text, marks) {
  const run = element("mark", heaviest(marks.map((mark) => mark.found)), text);
  run.dataset.findings = marks.map((mark) => mark.index).join(" ");
  return run;
}

// The layer under the text area's text: the same text, each finding's span
// in it marked, and those past a line's end after its last character.
function showPasteMarks(findings) {
  const marks = findings.flatMap((found, index) =>
    onALine(found) ? [{ ...spanInBox(found.span), found, index }] : [],
  );
  const { text } = box;
  const cuts = [...new Set([0, text.length, ...marks.flatMap(({ start, end }) => [start, end])])];
  cuts.sort((a, b) => a - b);
  const parts = [];
  cuts.forEach((cut, at) => {
    // Spaces past the line's end, as far as each mark's column.
    let drawn = 0;
    const beyond = marks.filter((mark) => mark.past > 0 && mark.start === cut);
    for (const mark of beyond.sort((a, b) => a.gap - b.gap)) {
      parts.push(" ".repeat(Math.max(0, mark.gap - drawn)));
      parts.push(markRun(" ".repeat(mark.past), [mark]));
      drawn = Math.max(drawn, mark.gap) + mark.past;
    }
    const next = cuts[at + 1];
    if (next !== undefined) {
      const over = marks.filter((mark) => mark.start <= cut && next <= mark.end);
      const piece = text.slice(cut, next);
      parts.push(over.length > 0 ? markRun(piece, over) : piece);
    }
  });
  // As far down as the text area scrolls, past its last line.
  parts.push("\n ");
  page.pasteMarks.replaceChildren(...parts);
  fitPasteMarks();
}

// Shows finding `index` (`found`) where it stands: its span selected in the
// text area and lit in the layer under it, the page and the text area
// scrolled to it; in the sheet as read when the text area does not hold
// the sheet.
function showFinding(found, index) {
  if (!current) {
    return;
  }
  if (!current.inBox) {
    revealLine(lineIndexAt(splitLines(current.bytes), spanLineStart(found.span)) + 1);
    return;
  }
  const runs = [...page.pasteMarks.querySelectorAll("mark")];
  for (const run of runs) {
    run.classList.toggle("lit", run.dataset.findings.split(" ").includes(String(index)));
  }
  const { start, end } = spanInBox(found.span);
  page.paste.focus({ preventScroll: true });
  page.paste.setSelectionRange(start, end);
  // The layer draws the span where the text shows it: brought into view, it
  // scrolls the page, and the text follows the layer.
  const lit = runs.find((run) => run.classList.contains("lit"));
  if (lit) {
    lit.scrollIntoView({ block: "center", inline: "center" });
    page.paste.scrollTop = page.pasteMarks.scrollTop;
    page.paste.scrollLeft = page.pasteMarks.scrollLeft;
  }
  followPaste();
}

// A button that shows finding `index` (`found`) where it stands, named by
// its place.
function placeLink(found, index) {
  const link = element("button", "line-link", found.place);
  link.type = "button";
  link.addEventListener("click", () => showFinding(found, index));
  return link;
}

// The findings listed at the top of the result; the rest are counted.
const findingsListed = 5;

// What the check found, first: each finding's weight, item, words and
// place, as the module gives them.
function showFindings(check) {
  const findings = check ? check.findings : [];
  page.findings.replaceChildren(
    ...findings.slice(0, findingsListed).map((found, index) => {
      const item = element("li", `finding ${found.severity}`);
      item.append(element("span", "severity", found.severity));
      if (found.item) {
        item.append(element("span", "finding-item", found.item));
      }
      item.append(element("span", "finding-text", found.text));
      if (onALine(found)) {
        item.append(placeLink(found, index));
      }
      return item;
    }),
  );
  page.findings.hidden = findings.length === 0;
  const more = findings.length - findingsListed;
  page.moreFindings.textContent = more > 0 ? `and ${more} more` : "";
  page.moreFindings.hidden = more <= 0;
}

// The listing's own words, which the page shows too (vardle_items, see
// web/sheet_form_json.hpp): the table's column headings. Set once the
// module has loaded.
let listingWords = null;

// The listing's words as the module gives them; the listing's table is
// headed by them.
function takeListingWords(words) {
  listingWords = words;
  const headings = page.listingHead.cells;
  headings[0].textContent = heading("item");
  headings[1].textContent = heading("line");
  headings[2].textContent = heading("value");
}

// A heading of --check's table, by what it heads.
function heading(which) {
  const at = { item: 1, value: 2, line: 3, column: 4, asWritten: 5, fileHolds: 6, byte: 7 };
  return listingWords.columnHeadings[at[which]];
}

// What a line draws in place of a character nobody sees, by the character:
// these, the control pictures for the bytes below 0x20, and a box for the
// rest.
const unseenGlyphs = new Map([
  ["\t", "\u2192"],
  ["\u00a0", "\u237d"],
  ["\ufeff", "\u25ca"],
  ["\x7f", "\u2421"],
]);

function unseenGlyph(character) {
  const code = character.charCodeAt(0);
  const picture = code < 0x20 ? String.fromCharCode(0x2400 + code) : "\u25af";
  return unseenGlyphs.get(character) ?? picture;
}

// The bytes of the UTF-8 character that begins with byte `lead`.
function utf8Size(lead) {
  return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// A line's `bytes` (without its line end) as the converter counts its
// columns, one a byte: each character nobody sees drawn by a mark and named
// as the module names it, and each character of a UTF-8 sheet drawn as many
// columns wide as it has bytes.
function withMarks(bytes, encoding) {
  const parts = [];
  let plainFrom = 0;
  const apart = (from, size, shown) => {
    parts.push(sheetText.decode(bytes.subarray(plainFrom, from), encoding));
    const part = element("span", `apart columns-${size}`, shown);
    parts.push(part);
    plainFrom = from + size;
    return part;
  };
  // Each character nobody sees, as the module names it: { size, name } by
  // the byte it begins at.
  const named = new Map(
    vardleCalls.invisiblesWith(converter, bytes).map(([at, size, name]) => [at, { size, name }]),
  );
  for (let at = 0; at < bytes.length; ) {
    const lead = bytes[at];
    const invisible = named.get(at) ?? null;
    if (!invisible && lead < 0x80) {
      ++at;
      continue;
    }
    const size = invisible ? invisible.size : encoding === "utf-8" ? utf8Size(lead) : 1;
    const sequence = bytes.subarray(at, at + size);
    const character = sheetText.decode(sequence, sheetText.encodingOf(sequence));
    const code = character.charCodeAt(0);
    if (invisible || (code >= 0x80 && code < 0xa0)) {
      const part = apart(at, size, unseenGlyph(character));
      part.classList.add("unseen");
      if (invisible) {
        part.title = invisible.name;
      }
    } else if (size > 1) {
      apart(at, size, character);
    }
    at += size;
  }
  parts.push(sheetText.decode(bytes.subarray(plainFrom), encoding));
  return parts.filter((part) => part !== "");
}

// The indices of the lines a long sheet shows: its first, those the walk
// read and those marked, each with the lines around it; null for a sheet
// shown in full.
function linesWanted(lines, marks, read) {
  if (lines.length <= linesShownInFull) {
    return null;
  }
  const wanted = new Set();
  for (const index of [0, ...read, ...marks.keys()]) {
    for (let near = index - linesAround; near <= index + linesAround; ++near) {
      wanted.add(near);
    }
  }
  return wanted;
}

// The sheet's line `index` as shown, with its mark ({ kind, notes: [{ item,
// text }] }, or undefined); index lines.length is the sheet's end.
function sheetLine(bytes, lines, index, encoding, mark) {
  const end = index === lines.length;
  const item = element("li", end ? "line end-of-sheet" : "line");
  item.id = `line-${index + 1}`;
  item.value = index + 1;
  const shownText = element("span", "text");
  if (end) {
    shownText.append("(end of the sheet)");
  } else {
    // The line without its line feed, and a carriage return before it.
    const { start, end: next } = lines[index];
    let last = bytes[next - 1] === 10 ? next - 1 : next;
    last = last > start && bytes[last - 1] === 13 && last < next ? last - 1 : last;
    const parts = withMarks(bytes.subarray(start, last), encoding);
    shownText.append(...(parts.length > 0 ? parts : [" "]));
  }
  item.append(shownText);
  if (mark) {
    item.classList.add(mark.kind);
    for (const { item: about, text: said } of mark.notes) {
      const note = element("span", "note");
      if (about) {
        note.append(element("span", "note-item", about));
      }
      note.append(said);
      item.append(note);
    }
  }
  return item;
}

// Shows the sheet's lines, the ones in `marks` (index to a mark, see sheetLine)
// marked. `read` holds the indices of the lines the walk read. Returns the
// shown lines' elements by index; the sheet's end is index lines.length.
function showSheet(bytes, lines, marks, read, columns) {
  const encoding = sheetText.encodingOf(bytes);
  const endIndex = lines.length;
  const wanted = linesWanted(lines, marks, read);
  const shown = new Map();
  const view = document.createDocumentFragment();
  const ruler = element("li", "ruler");
  ruler.setAttribute("aria-hidden", "true");
  ruler.append(...rulerRows(columns, columns.width));
  view.append(ruler);
  let leftOut = 0;
  for (let index = 0; index <= endIndex; ++index) {
    if (wanted && !wanted.has(index) && index !== endIndex) {
      ++leftOut;
      continue;
    }
    if (leftOut > 0) {
      view.append(element("li", "left-out", `(${leftOut} lines left out)`));
      leftOut = 0;
    }
    const item = sheetLine(bytes, lines, index, encoding, marks.get(index));
    shown.set(index, item);
    view.append(item);
  }
  page.sheetView.replaceChildren(view);
  // Room for the longest line number.
  page.sheetView.style.paddingLeft = `${String(endIndex + 1).length + 3}ch`;
  return shown;
}

// A sheet wider than its box hides its right-hand column until scrolled.
function hintScrolling() {
  page.scrollHint.hidden = page.sheetView.scrollWidth <= page.sheetView.clientWidth;
}
window.addEventListener("resize", hintScrolling);

// On a wide screen the result stays in view as the page scrolls, but only
// from its downloads on: what stands above them scrolls away (style.css).
// Measured to the fraction of a pixel the layout gives, and taken down to
// a whole one, so that no sliver of the downloads scrolls away with it.
function keepDownloadsInView() {
  const above =
    page.downloads.getBoundingClientRect().top - page.result.getBoundingClientRect().top;
  page.result.style.setProperty("--above-downloads", `${Math.floor(above)}px`);
}
window.addEventListener("resize", keepDownloadsInView);

// Scrolls the sheet's own box, and not the page, to show `line`: the page
// stays where the text area being typed in is.
function scrollSheetTo(line) {
  const view = page.sheetView;
  const rulerHeight = view.querySelector(".ruler").offsetHeight;
  const top = line.offsetTop - rulerHeight;
  const bottom = line.offsetTop + line.offsetHeight - view.clientHeight;
  if (view.scrollTop > top) {
    view.scrollTop = top;
  } else if (view.scrollTop < bottom) {
    view.scrollTop = bottom;
  }
}

function revealLine(lineNumber) {
  const line = document.getElementById(`line-${lineNumber}`);
  if (!line) {
    return;
  }
  for (const lit of page.sheetView.querySelectorAll(".lit")) {
    lit.classList.remove("lit");
  }
  line.classList.add("lit");
  line.scrollIntoView({ block: "nearest" });
}

// The first value that could not be read, with its item, or null.
function firstUnreadable(items) {
  for (const item of items) {
    const value = item.values.find((v) => v.state === "unreadable");
    if (value) {
      return { item, value };
    }
  }
  return null;
}

// The class of a value in each state, as the check lists them: held as
// written, marked (kept otherwise), unreadable, or not read after a value or
// a label that was not.
const valueClass = {
  held: "value",
  marked: "value marked",
  unreadable: "value unreadable",
  unreached: "value unreached",
};

// One value, as --check lists it: its mark, what it means in the sheet's
// units first, then the byte (or word) the file stores when that reads
// differently, the text as written where it reads otherwise, and the column
// it was read at, each named by --check's heading; a value not read shows
// what was written there. Then what the check found of it, or for a value
// not reached a pointer to what stopped it. The texts are the module's,
// which names what a line would not show.
function valueCell(value, findings) {
  const cell = element("span", valueClass[value.state]);
  if (value.mark) {
    cell.append(element("span", "mark", value.mark));
  }
  if (value.label) {
    cell.append(element("span", "label", value.label));
  }
  const read = value.state === "held" || value.state === "marked";
  if (read) {
    cell.append(element("span", "means", value.means));
    if (value.means !== String(value.stored)) {
      cell.append(element("span", "stored", `${heading("byte")} ${value.stored}`));
    }
    if (value.written !== value.means) {
      const asWritten = element("span", "as-written", `${heading("asWritten")} `);
      asWritten.append(element("q", "written", value.written));
      cell.append(asWritten);
    }
  } else if (value.state === "unreadable") {
    const nothing = element("span", "nothing", "nothing");
    cell.append(value.written ? element("q", "written", value.written) : nothing);
  }
  if (value.state !== "unreached") {
    cell.append(element("span", "column", `${heading("column")} ${value.column}`));
    for (const index of value.findings) {
      const found = findings[index];
      cell.append(element("span", `finding-text ${found.severity}`, found.text));
    }
  } else if (value.findings.length > 0) {
    // Said once, in the findings, not on every value it leaves unread.
    const cause = value.findings[0];
    const pointer = element("span", "unread", "see ");
    pointer.append(placeLink(findings[cause], cause));
    cell.append(pointer);
  }
  return cell;
}

// The listing of the check, item by item; an item whose line the walk found
// has a button, named by the column's heading and the line's number, that
// shows it.
function showListing(check) {
  page.listingBody.replaceChildren();
  page.listingPane.hidden = !check;
  for (const [itemIndex, item] of (check ? check.items : []).entries()) {
    const row = element("tr");
    const states = new Set(item.values.map((value) => value.state));
    row.classList.toggle("marked", states.has("marked"));
    row.classList.toggle("unreadable", states.has("unreadable"));
    row.classList.toggle("unreached", states.size === 1 && states.has("unreached"));
    row.append(element("th", "", item.name));
    row.lastChild.scope = "row";
    const lineCell = element("td");
    if (item.line !== null) {
      const goTo = element("button", "line-link", String(item.line));
      goTo.type = "button";
      goTo.id = `listing-line-${itemIndex}`;
      goTo.setAttribute("aria-labelledby", `listing-line ${goTo.id}`);
      goTo.addEventListener("click", () => revealLine(item.line));
      lineCell.append(goTo);
    }
    row.append(lineCell);
    const valuesCell = element("td", "listed-values");
    const values = element("div", "values");
    for (const value of item.values) {
      values.append(valueCell(value, check.findings));
    }
    valuesCell.append(values);
    row.append(valuesCell);
    page.listingBody.append(row);
  }
}

// A path's last part: the file's own name, with no directory (a name typed
// on the page may have either kind of slash).
function fileNameOf(path) {
  return path.split(/[\\/]/).pop();
}

// The sheet as it stands, under the sheet's name, so that one decoded
// from a setup file or edited here can be kept.
function offerSheet(bytes, name) {
  if (sheetUrl) {
    URL.revokeObjectURL(sheetUrl);
  }
  sheetUrl = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
  const fileName = fileNameOf(name) || pastedName;
  page.downloadSheet.href = sheetUrl;
  page.downloadSheet.download = fileName;
  page.downloadSheet.textContent = `Download the sheet, ${fileName}`;
  page.downloadSheet.hidden = false;
}

// The status is a live region, read out whenever its text changes: each part
// is written only when what it says changes (and hidden when it says
// nothing), so that an edit with the same outcome says nothing again.
function say(part, text) {
  if (part.textContent !== text) {
    part.textContent = text;
  }
  if (part.hidden !== !text) {
    part.hidden = !text;
  }
}

function sayWarnings(warnings) {
  const items = [...page.warnings.children].map((item) => item.textContent);
  if (items.join("\n") !== warnings.join("\n") || items.length !== warnings.length) {
    page.warnings.replaceChildren(...warnings.map((warning) => element("li", "", warning)));
  }
  if (page.warnings.hidden !== (warnings.length === 0)) {
    page.warnings.hidden = warnings.length === 0;
  }
}

// The setup file made, offered below what the check found: a sheet with a
// warning is downloaded as it is, and says so.
function offerDownload(answer, check) {
  if (downloadUrl) {
    URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }
  if (!answer.ok) {
    page.download.hidden = true;
    page.download.removeAttribute("href");
    return;
  }
  const blob = new Blob([new Uint8Array(answer.file)], { type: "application/octet-stream" });
  downloadUrl = URL.createObjectURL(blob);
  page.download.href = downloadUrl;
  // A name typed with a directory keeps it in the setup name, as the command
  // line does; a download can only have the file's own name.
  const fileName = fileNameOf(answer.setupName);
  page.download.download = fileName;
  const warned = Boolean(check) && check.findings.some((found) => found.severity === "warning");
  page.download.textContent = warned ? `Download ${fileName} anyway` : `Download ${fileName}`;
  page.download.hidden = false;
}

// Converts the sheet now shown under the name in the name field, and shows
// what it gives.
function convertCurrent() {
  if (!current || !converter) {
    return;
  }
  const name = page.sheetName.value;
  const started = performance.now();
  const answer = vardleCalls.convertWith(converter, current.bytes, name);
  const took = performance.now() - started;
  const lines = splitLines(current.bytes);
  // A name refused before any line is read leaves nothing checked: the
  // module's check is null, as the command line's check prints nothing.
  const { check } = answer;
  const unreadable = check ? firstUnreadable(check.items) : null;
  const shown = showConversion(answer, check, lines, unreadable);
  showFindings(check);
  offerDownload(answer, check);
  offerSheet(current.bytes, name);
  hintScrolling();
  sayOutcome(answer, check, took);
  keepDownloadsInView();
  if (!answer.ok && answer.failedStep >= 0) {
    const index = lineIndexAt(lines, answer.lines[answer.failedStep][0]);
    scrollSheetTo(shown.get(index));
  }
  showSettled(answer.ok ? "converted" : "failed");
}

// The class of a line that findings of each weight are on.
const lineKinds = { error: "failed", warning: "marked", note: "noted" };

// Each line's marks (see sheetLine): the line a failure's message comes
// from, and each finding, with its item, on the line it is on. A line takes
// the class of its heaviest.
function lineMarks(answer, check, lines) {
  const marks = new Map();
  const mark = (offset, kind, note) => {
    const index = lineIndexAt(lines, offset);
    const earlier = marks.get(index) ?? { kind, notes: [] };
    const kinds = Object.values(lineKinds);
    earlier.kind = kinds[Math.min(kinds.indexOf(earlier.kind), kinds.indexOf(kind))];
    earlier.notes.push(note);
    marks.set(index, earlier);
  };
  if (answer.failedStep >= 0) {
    const text = "the message comes from this line";
    mark(answer.lines[answer.failedStep][0], "failed", { text });
  }
  for (const found of check ? check.findings.filter(onALine) : []) {
    mark(spanLineStart(found.span), lineKinds[found.severity], {
      item: found.item,
      text: found.text,
    });
  }
  return marks;
}

// The rulers' columns (see rulerRows): those the converter reads, the one
// the first value that could not be read was looked for at, and how wide
// the sheet's ruler is drawn.
function rulerColumns(answer, unreadable) {
  const longest = Math.max(0, ...answer.lines.map(([, length]) => length));
  return {
    read: answer.readColumns,
    missing: unreadable ? unreadable.value.column : -1,
    width: Math.min(answer.readLength, Math.max(64, longest)),
  };
}

// The sheet as read, the marks under the text area's text, the listing and
// the form, for the conversion `answer` of the sheet now shown and its
// `check`. Returns the sheet's shown lines (showSheet's).
function showConversion(answer, check, lines, unreadable) {
  const read = answer.lines.map(([offset]) => lineIndexAt(lines, offset));
  const columns = rulerColumns(answer, unreadable);
  const shown = showSheet(current.bytes, lines, lineMarks(answer, check, lines), read, columns);
  showPasteRuler(columns);
  showPasteMarks(current.inBox && check ? check.findings : []);
  page.panes.hidden = false;
  page.listingHeading.textContent = answer.ok
    ? "What the setup file holds"
    : "What the sheet gives";
  showListing(check);
  lastLines = current.inBox ? answer.lines : null;
  showForm(current.inBox ? check : null);
  return shown;
}

// What the status says of the conversion `answer` and its `check`, which
// took `took` ms: the outcome, and the check's count of its marks.
function sayOutcome(answer, check, took) {
  say(page.message, answer.ok ? "" : answer.message.replace(/\n$/, ""));
  // Only a conversion that made a file took its time to convert. Outside the
  // live region: it changes at every keystroke.
  page.timing.hidden = !answer.ok;
  page.timing.textContent = answer.ok ? `Converted in ${took.toFixed(1)} ms.` : "";
  say(page.summary, check ? check.summary : "");
  sayUnwritable(answer);
  say(page.statusText, outcomeText(answer, current.source));
}

// What the setup file the sheet was decoded from holds that no sheet
// writes: its warnings, and where the download will differ from it.
function sayUnwritable(answer) {
  const warned = unwritable !== null && unwritable.warnings.length > 0;
  // A byte that only a marked text writes is warned of, though the download
  // holds it as the file does.
  const differs = warned && unwritable.at.length > 0;
  say(page.differs, differs && answer.ok ? differsText(unwritable, answer.setupName) : "");
  sayWarnings(warned ? unwritable.warnings : []);
}

// The status's first words on the conversion `answer` of a sheet from
// `source`.
function outcomeText(answer, source) {
  const sheet = sourceText(source);
  if (!answer.ok) {
    return `${sheet} could not be converted:`;
  }
  return `${sheet} converted: ${answer.setupName} is ready.`;
}

// The outcome shown, for a script driving the page: its state, and a count
// of the outcomes shown (a conversion, or a file refused), so that it can
// wait for the next one.
function showSettled(state) {
  document.body.dataset.state = state;
  document.body.dataset.conversions = String(Number(document.body.dataset.conversions ?? 0) + 1);
}

// Where the setup file made from a sheet decoded differs from the file it
// was read from: the bytes, as the module words them, and the checksum words.
function differsText({ from, atWords }, setupName) {
  const made = fileNameOf(setupName);
  return (
    `The download, ${made}, will differ from ${from} at ${atWords}, and so in its checksum: ` +
    "no sheet can write what the file holds there, and the sheet gives the nearest it can:"
  );
}

// Failing to read a file at all: its message, and nothing else shown.
function showRefusal(name, message) {
  current = null;
  unwritable = null;
  // Nothing of the file refused stays in the text area, the name or the form.
  putInBox(new Uint8Array());
  page.pasteNote.hidden = true;
  page.sheetName.value = "";
  page.nameNote.textContent = "";
  lastLines = null;
  showForm(null);
  showPasteMarks([]);
  showFindings(null);
  page.panes.hidden = true;
  offerDownload({ ok: false }, null);
  page.downloadSheet.hidden = true;
  sayWarnings([]);
  say(page.differs, "");
  say(page.summary, "");
  page.timing.hidden = true;
  say(page.message, message.replace(/\n$/, ""));
  say(page.statusText, `${name} could not be read:`);
  showSettled("failed");
}

// A setup file decoded (`answer`, from the module): the sheet that gives
// it, which the text area then holds to edit, converted at once, under the
// name the module gives it, whose setup file is the file's own name.
function takeDecoded(answer, name) {
  if (!answer.ok) {
    showRefusal(name, answer.message);
    return;
  }
  putInBox(new TextEncoder().encode(answer.sheet));
  page.pasteNote.hidden = true;
  takeSheet(
    box.bytes,
    answer.sheetName,
    { kind: sheetSources.setupFile, from: name },
    {
      from: name,
      warnings: answer.warnings,
      at: answer.differsAt,
      atWords: answer.differsWords,
    },
    true,
  );
}

// Puts a sheet's bytes in the text area, as text that gives them back.
function putInBox(bytes) {
  box = sheetText.fromBytes(bytes);
  page.paste.value = box.text;
}

// Where a sheet came from: `kind`, one of these, and `from`, the name of the
// file, for a sheet from one.
const sheetSources = Object.freeze({
  pasted: "pasted",
  edited: "edited",
  setupFile: "setup file",
  sheetFile: "sheet file",
});

// How the status names a sheet from `source`.
function sourceText({ kind, from }) {
  switch (kind) {
    case sheetSources.pasted:
      return "The pasted text";
    case sheetSources.edited:
      return "The edited sheet";
    case sheetSources.setupFile:
      return `The sheet decoded from ${from}`;
    default:
      return from;
  }
}

// `source`: where the sheet came from (see sheetSources); `readFrom`: what
// no sheet can write of the setup file the sheet was decoded from (see
// `unwritable`); `inBox`: the text area holds the sheet, and an edit there
// keeps its name.
function takeSheet(bytes, name, source, readFrom = null, inBox = false) {
  unwritable = readFrom;
  current = { bytes, source, inBox };
  page.sheetName.value = name;
  page.nameNote.textContent =
    name === pastedName && source.kind === sheetSources.pasted
      ? `Pasted text is converted under the name ${pastedName}; change it to name the setup file.`
      : "";
  convertCurrent();
}

// A file chosen or dropped before the module has loaded, taken once it has.
let waiting = null;

// A file given to the page: a setup file to decode or a sheet to
// convert, as the module tells them apart.
function takeFileBytes(bytes, name) {
  takeOpenedFile(bytes, name);
  // On a narrow screen the outcome stands below the text area: brought
  // into view, as it already is on a wide one.
  page.result.scrollIntoView({ block: "nearest" });
}

function takeOpenedFile(bytes, name) {
  const opened = vardleCalls.openWith(converter, bytes, name);
  if (opened.decode) {
    takeDecoded(opened, name);
    return;
  }
  // A sheet goes into the text area to mend, unless it is too long to show
  // in full (a log with the sheet's lines in it).
  const inBox = splitLines(bytes).length <= linesShownInFull;
  putInBox(inBox ? bytes : new Uint8Array());
  page.pasteNote.hidden = inBox;
  page.pasteNote.textContent = inBox
    ? ""
    : `${name} is too long to edit here; what is typed here is converted as a sheet of its own.`;
  takeSheet(bytes, name, { kind: sheetSources.sheetFile, from: name }, null, inBox);
}

async function takeFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!converter) {
    waiting = { bytes, name: file.name };
    current = null;
    say(page.statusText, `Loading the converter; ${file.name} is taken once it has loaded.`);
    return;
  }
  takeFileBytes(bytes, file.name);
}

// Text typed or pasted; an edit of the sheet the text area holds keeps its
// name, and `fresh` text (pasted or dropped in place of it) takes the
// pasted name.
function takePastedText(fresh) {
  // The text area's edit made in the bytes it holds; text put in place of
  // them is a sheet of its own, in UTF-8.
  const typed = page.paste.value;
  const before = fresh ? sheetText.fromBytes(new Uint8Array()) : box;
  box = sheetText.edited(before, typed, page.paste.selectionEnd);
  if (box.text !== typed) {
    // A character the sheet cannot hold, now as the sheet holds it.
    const caret = page.paste.selectionEnd;
    page.paste.value = box.text;
    page.paste.setSelectionRange(caret, caret);
  }
  takeBoxSheet(fresh);
}

// The form: a control for every value of every item, laid out as the sheet
// is, built from the module's description of the items (itemsWith), so that
// no column, width, range or table is this script's own. A value set in it
// is written into the text area's sheet by the module (writeValueWith); each
// conversion of the text area's sheet fills it back.
let described = null;
// For each item, for each value: { control, keeps, wrapper }.
const formControls = [];

function controlName(item, value) {
  return value.label ? `${item.name} ${value.label}` : item.name;
}

// One value's control and what is said of it: the values the file keeps
// as written (the item's), and what it keeps of this one.
function valueControl(item, itemIndex, valueIndex, shownLabel) {
  const value = item.values[valueIndex];
  const id = `form-${itemIndex}-${valueIndex}`;
  const wrapper = element("span", "form-value");
  let control;
  if (item.choices.length > 0) {
    control = element("select");
    control.append(element("option", "", "\u2014"));
    control.firstChild.value = "";
    for (const choice of item.choices) {
      control.append(element("option", "", choice));
    }
    control.addEventListener("change", () => setValue(itemIndex, valueIndex, control.value));
  } else {
    control = element("input");
    control.type = "text";
    control.maxLength = value.width;
    control.size = value.width + 1;
    control.spellcheck = false;
    control.autocomplete = "off";
    control.addEventListener("input", () => setValue(itemIndex, valueIndex, control.value));
  }
  control.id = id;
  control.setAttribute("aria-label", controlName(item, value));
  control.setAttribute("aria-describedby", `form-kept-${itemIndex} ${id}-keeps`);
  if (shownLabel) {
    const label = element("label", "form-label", shownLabel);
    label.htmlFor = id;
    wrapper.append(label);
  }
  const keeps = element("span", "keeps");
  keeps.id = `${id}-keeps`;
  wrapper.append(control, keeps);
  formControls[itemIndex][valueIndex] = { control, keeps, wrapper };
  return wrapper;
}

function keptNote(item, itemIndex) {
  const note = element(
    "span",
    "kept",
    item.choices.length > 0 ? `one of ${item.choices.length}` : item.kept,
  );
  note.id = `form-kept-${itemIndex}`;
  return note;
}

// An item of the car as a whole: its name, and a control for each value.
function carItem(item, itemIndex) {
  const row = element("div", "form-item");
  const name = element("span", "form-name", item.name);
  name.id = `form-name-${itemIndex}`;
  row.append(name, keptNote(item, itemIndex));
  const values = element("div", "form-values");
  item.values.forEach((value, valueIndex) => {
    values.append(valueControl(item, itemIndex, valueIndex, value.label));
  });
  row.append(values);
  row.setAttribute("role", "group");
  row.setAttribute("aria-labelledby", name.id);
  return row;
}

// An axle's block: a table of its items, a row each, a field for each side;
// an item of one value (an anti-roll) stands before the table or after it,
// where its line stands in the sheet.
function axleBlock(block, items) {
  const set = element("fieldset", "form-axle");
  set.append(element("legend", "", `${block[0].toUpperCase()}${block.slice(1)} axle`));
  const table = element("table");
  const head = element("tr");
  head.append(element("th", "", heading("item")));
  head.lastChild.scope = "col";
  const sides = items.find(({ item }) => item.values.length === 2).item.values;
  for (const side of sides) {
    head.append(element("th", "", side.label));
    head.lastChild.scope = "col";
  }
  const body = element("tbody");
  const after = [];
  for (const { item, itemIndex } of items) {
    if (item.values.length !== 2) {
      const single = carItem(item, itemIndex);
      if (body.childElementCount > 0) {
        after.push(single);
      } else {
        set.append(single);
      }
      continue;
    }
    const row = element("tr");
    const name = element("th", "", item.name);
    name.scope = "row";
    name.append(keptNote(item, itemIndex));
    row.append(name);
    item.values.forEach((value, valueIndex) => {
      const cell = element("td");
      cell.append(valueControl(item, itemIndex, valueIndex, ""));
      row.append(cell);
    });
    body.append(row);
  }
  const thead = element("thead");
  thead.append(head);
  table.append(thead, body);
  set.append(table, ...after);
  return set;
}

function buildForm(description) {
  described = description;
  const form = document.getElementById("sheet-form");
  const car = element("fieldset", "form-car");
  car.append(element("legend", "", "Circuit, wings, gears and brake"));
  const blocks = new Map();
  described.forEach((item, itemIndex) => {
    formControls[itemIndex] = [];
    if (item.block) {
      blocks.set(item.block, [...(blocks.get(item.block) ?? []), { item, itemIndex }]);
    } else {
      car.append(carItem(item, itemIndex));
    }
  });
  form.replaceChildren(car, ...[...blocks].map(([block, items]) => axleBlock(block, items)));
}

// What the form says of a value: what the file keeps of one read, and what
// the check found of it (`found`), each in the module's words.
function keepsParts(value, found) {
  const read = value.state === "held" || value.state === "marked";
  return [
    ...(read ? [element("span", "", `${heading("fileHolds")} ${value.means}`)] : []),
    ...found.map((finding) => element("span", `finding-text ${finding.severity}`, finding.text)),
  ];
}

// The form as the `check` of the text area's sheet gives it, or empty for
// none; each field a finding is about is marked as the heaviest of them.
// The control being typed in keeps what is typed.
function showForm(check) {
  if (!described) {
    return;
  }
  formControls.forEach((values, itemIndex) => {
    values.forEach(({ control, keeps, wrapper }, valueIndex) => {
      const value = check ? check.items[itemIndex].values[valueIndex] : null;
      const found = (check ? check.findings : []).filter(
        (finding) =>
          finding.itemIndex === itemIndex &&
          (finding.valueIndex === null || finding.valueIndex === valueIndex),
      );
      const read = value && (value.state === "held" || value.state === "marked");
      if (control !== document.activeElement || !check) {
        if (control.tagName === "SELECT") {
          const choice = read && value.state === "held" ? value.means : "";
          control.value = described[itemIndex].choices.includes(choice) ? choice : "";
        } else {
          // A value not read shows nothing: its note says what stands there.
          control.value = read ? value.written : "";
        }
      }
      keeps.replaceChildren(...(value ? keepsParts(value, found) : []));
      wrapper.dataset.severity = heaviest(found) ?? "";
      wrapper.classList.toggle("marked", Boolean(value) && value.state === "marked");
      wrapper.classList.toggle("unreadable", Boolean(value) && value.state === "unreadable");
      if (value && value.state === "unreadable") {
        control.setAttribute("aria-invalid", "true");
      } else {
        control.removeAttribute("aria-invalid");
      }
    });
  });
}

// The text area's sheet after an edit made there or by the form: an edit of
// the sheet it holds keeps that sheet's name; a `fresh` sheet takes the
// pasted name.
function takeBoxSheet(fresh) {
  waiting = null;
  page.pasteNote.hidden = true;
  const edit = !fresh && Boolean(current && current.inBox);
  const name = edit ? page.sheetName.value : pastedName;
  // An edit of pasted text is still pasted text.
  const pasted = !edit || current.source.kind === sheetSources.pasted;
  const kind = pasted ? sheetSources.pasted : sheetSources.edited;
  takeSheet(box.bytes, name, { kind }, null, true);
}

// A value set in the form, written into the text area's sheet in its blank.
function setValue(itemIndex, valueIndex, text) {
  const { control, keeps } = formControls[itemIndex][valueIndex];
  const edit = vardleCalls.writeValueWith(
    converter,
    box.bytes,
    itemIndex,
    valueIndex,
    sheetText.encode(text, box),
  );
  if (!edit.ok) {
    keeps.textContent = edit.message;
    control.setAttribute("aria-invalid", "true");
    return;
  }
  const bytes = new Uint8Array(box.bytes.length - edit.removed + edit.inserted.length);
  bytes.set(box.bytes.subarray(0, edit.at), 0);
  bytes.set(edit.inserted, edit.at);
  bytes.set(box.bytes.subarray(edit.at + edit.removed), edit.at + edit.inserted.length);
  box = sheetText.fromBytes(bytes, box.encoding, box.lineEnd);
  const { scrollTop, scrollLeft } = page.paste;
  page.paste.value = box.text;
  page.paste.scrollTop = scrollTop;
  page.paste.scrollLeft = scrollLeft;
  takeBoxSheet(false);
}

// Typing into a blank keeps the line's columns. A key typed (not a paste,
// a drop, a deletion or a composition) with the caret or the selection
// inside a value's blank, on the line the converter reads the item from, in
// the columns the module gives the blank, replaces the blank's text rather
// than pushing the rest of the line on: as long as the blank holds
// underscores, or only spaces and a value right-aligned in it, the value
// typed is right-aligned in the blank, and a key that would make it wider
// than the blank does nothing. Anywhere else, and in a blank that holds
// other text, typing is ordinary. The circuit, whose name is found anywhere
// on its line, is typed ordinarily.
let lastLines = null;

// The blank the selection from `start` to `end` lies in: { start, end,
// width }, positions in the text, `end` at most the line's end; or null.
function blankAround(start, end) {
  if (!described || !lastLines || !current || !current.inBox) {
    return null;
  }
  const from = sheetText.byteOffset(box, start);
  const to = sheetText.byteOffset(box, end);
  for (const item of described) {
    const line = lastLines[item.step];
    const before = lastLines[item.step - 1];
    // A line the walk took again, the sheet having ended, is another item's.
    if (item.searched || !line || (before && before[0] === line[0])) {
      continue;
    }
    for (const value of item.values) {
      const blankStart = line[0] + value.column;
      const blankEnd = blankStart + value.width;
      if (from >= blankStart && to <= blankEnd) {
        // The line as read holds its line end.
        let lineEnd = line[0] + line[1];
        while (lineEnd > line[0] && [10, 13].includes(box.bytes[lineEnd - 1])) {
          --lineEnd;
        }
        if (blankStart > lineEnd) {
          return null;
        }
        return {
          start: sheetText.textPosition(box, blankStart),
          end: sheetText.textPosition(box, Math.min(blankEnd, lineEnd)),
          width: value.width,
        };
      }
    }
  }
  return null;
}

// True while a blank's new text goes in, which is not typed again.
let fillingBlank = false;

function typeIntoBlank(event) {
  if (fillingBlank) {
    return;
  }
  const typing = event.inputType === "insertText" && !event.isComposing;
  if (!typing || !event.data || /[\r\n]/.test(event.data)) {
    return;
  }
  const area = page.paste;
  const blank = blankAround(area.selectionStart, area.selectionEnd);
  if (!blank) {
    return;
  }
  const written = area.value.slice(blank.start, blank.end);
  if (/[\r\n\u240d]/.test(written) || !(written.includes("_") || /^ *[^ _]*$/.test(written))) {
    return;
  }
  event.preventDefault();
  const kept = (text) => text.replace(/[ _]/g, "");
  const after = kept(area.value.slice(area.selectionEnd, blank.end));
  const typed = kept(area.value.slice(blank.start, area.selectionStart) + event.data) + after;
  if (typed.length > blank.width) {
    return;
  }
  // Put in as typing would, so that undoing it works as for any key; the
  // input event it fires converts.
  fillingBlank = true;
  area.setSelectionRange(blank.start, blank.end);
  const filled = document.execCommand("insertText", false, typed.padStart(blank.width, " "));
  fillingBlank = false;
  if (!filled) {
    area.setRangeText(typed.padStart(blank.width, " "), blank.start, blank.end);
    takePastedText(false);
  }
  const caret = blank.start + blank.width - after.length;
  area.setSelectionRange(caret, caret);
}

page.choose.addEventListener("click", () => page.fileInput.click());
page.fileInput.addEventListener("change", () => {
  if (page.fileInput.files.length > 0) {
    takeFile(page.fileInput.files[0]);
  }
  // Choosing the same file again converts it again.
  page.fileInput.value = "";
});
// Text pasted or dropped over the whole of the text area is a new sheet.
let replacingAll = false;
page.paste.addEventListener("beforeinput", (event) => {
  const area = page.paste;
  replacingAll =
    (event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop") &&
    area.selectionStart === 0 &&
    area.selectionEnd === area.value.length;
  typeIntoBlank(event);
});
page.paste.addEventListener("input", () => {
  takePastedText(replacingAll);
  replacingAll = false;
});
// The template opens in the text area and the form; its other link
// downloads it.
page.template.addEventListener("click", async (event) => {
  if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) {
    return;
  }
  event.preventDefault();
  const response = await fetch(page.template.href);
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (!converter) {
    waiting = { bytes, name: "template.txt" };
    return;
  }
  takeFileBytes(bytes, "template.txt");
});
// The ruler over the text area and the layer under it move with its text.
page.paste.addEventListener("scroll", followPaste);
page.sheetName.addEventListener("input", convertCurrent);

// A file dropped anywhere on the page.
document.addEventListener("dragover", (event) => {
  event.preventDefault();
  document.body.classList.add("dragging");
});
document.addEventListener("dragleave", (event) => {
  if (event.relatedTarget === null) {
    document.body.classList.remove("dragging");
  }
});
document.addEventListener("drop", (event) => {
  event.preventDefault();
  document.body.classList.remove("dragging");
  const file = event.dataTransfer.files[0];
  const text = event.dataTransfer.getData("text/plain");
  if (file) {
    takeFile(file);
  } else if (text) {
    // Text dragged from elsewhere counts as pasted.
    page.paste.value = text;
    takePastedText(true);
  }
});

// The module finds line feeds with WebAssembly's SIMD instructions (the
// bulk skip is built so), and a browser without them cannot compile it: it
// is told so, not given the compiler's error. The probe is the smallest
// module that uses one: a function that makes a vector of sixteen zeros.
const simdProbe = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, // a type: no parameters, a 128-bit vector back
  0x03, 0x02, 0x01, 0x00, // a function of that type
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b, // i32.const 0, i8x16.splat
]);

function startConverter() {
  if (!WebAssembly.validate(simdProbe)) {
    return Promise.reject(
      "this browser lacks WebAssembly's SIMD instructions, which Chrome and Edge 91, " +
        "Firefox 89, Safari 16.4 and later have",
    );
  }
  return createVardle();
}

startConverter().then(
  (module) => {
    converter = module;
    const { items, ...words } = vardleCalls.itemsWith(converter);
    takeListingWords(words);
    buildForm(items);
    // The text area has its ruler as soon as the module can say how wide a
    // line it reads and which columns; an empty sheet's answer tells both.
    const layout = vardleCalls.convertWith(converter, new Uint8Array(), pastedName);
    readLength = layout.readLength;
    showPasteRuler({ read: layout.readColumns, missing: -1 });
    say(page.statusText, "Ready: choose, drop or paste a sheet, or a setup file.");
    document.body.dataset.state = "ready";
    if (waiting) {
      takeFileBytes(waiting.bytes, waiting.name);
      waiting = null;
    } else {
      convertCurrent();
    }
  },
  (error) => {
    say(page.statusText, `The converter could not be loaded: ${error}`);
    document.body.dataset.state = "broken";
  },
);

// Offline use: a small service worker keeps the page's files. Only a page
// served over HTTP(S) can have one (and only such a page can load the module).
if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
  navigator.serviceWorker.register("service_worker.js").catch(() => {});
}
