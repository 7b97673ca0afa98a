// The sheet as read: every line under the column ruler, each character as
// many columns wide as the converter counts it, the characters nobody sees
// drawn as marks and named as the module names them, and each line a
// finding is on marked with it. A long sheet (a log with the sheet's lines
// in it) is shown only around the lines the walk read.
import { drawOnce, element, heaviest } from "./dom.js";
import { invisiblesWith } from "./module_calls.js";
import { onALine } from "./outcome.js";
import { rulerRows } from "./ruler.js";
import { decode, encodingOf } from "./sheet_text.js";
import { texts } from "./texts.js";

// Sheets up to this many lines are shown in full, and edited in the text
// box; a longer one only around the lines the walk read.
export const linesShownInFull = 2000;
const linesAround = 2;

// The sheet's physical lines, each with the byte offset it starts at.
export function splitLines(bytes) {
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
export function lineIndexAt(lines, offset) {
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
function withMarks(module, bytes, encoding) {
  const parts = [];
  let plainFrom = 0;
  const apart = (from, size, shown) => {
    parts.push(decode(bytes.subarray(plainFrom, from), encoding));
    const part = element("span", `apart columns-${size}`, shown);
    parts.push(part);
    plainFrom = from + size;
    return part;
  };
  const named = new Map(
    invisiblesWith(module, bytes).map(([at, size, name]) => [at, { size, name }]),
  );
  for (let at = 0; at < bytes.length;) {
    const lead = bytes[at];
    const invisible = named.get(at) ?? null;
    if (!invisible && lead < 0x80) {
      ++at;
      continue;
    }
    const size = invisible ? invisible.size : encoding === "utf-8" ? utf8Size(lead) : 1;
    const sequence = bytes.subarray(at, at + size);
    const character = decode(sequence, encodingOf(sequence));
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
  parts.push(decode(bytes.subarray(plainFrom), encoding));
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

// The class of a line that findings of each weight, as shown, are on.
const lineKinds = { error: "failed", warning: "marked", "to-fill": "to-fill", note: "noted" };

// Each line's marks: { kind, notes: [{ item, text }] } by its index: the
// line a failure's message comes from, and each finding, with its item, on
// the line it is on. A line takes the class of its heaviest.
function lineMarks(view, lines) {
  const { answer, check } = view;
  const marks = new Map();
  const mark = (offset, level, note) => {
    const index = lineIndexAt(lines, offset);
    const earlier = marks.get(index) ?? { levels: [], notes: [] };
    earlier.levels.push(level);
    earlier.notes.push(note);
    marks.set(index, earlier);
  };
  if (view.kind === "failed" && answer.failedStep >= 0) {
    mark(answer.lines[answer.failedStep][0], "error", { text: texts.messageLine });
  }
  for (const found of check ? check.findings.filter(onALine) : []) {
    mark(found.span.offset - found.span.first, view.severity(found), {
      item: found.item,
      text: found.text,
    });
  }
  for (const earlier of marks.values()) {
    earlier.kind = lineKinds[heaviest(earlier.levels)];
  }
  return marks;
}

// The ruler's columns: those the converter reads, the one the first value
// that could not be read was looked for at (not for a blank still to fill),
// and how wide the ruler is drawn.
export function rulerColumns(view) {
  const { answer, check } = view;
  const longest = Math.max(0, ...answer.lines.map(([, length]) => length));
  let missing = -1;
  if (view.kind === "failed" && check) {
    const unreadable = check.items
      .flatMap((item) => item.values)
      .find((value) => value.state === "unreadable");
    missing = unreadable ? unreadable.column : -1;
  }
  return {
    read: answer.readColumns,
    missing,
    width: Math.min(answer.readLength, Math.max(64, longest)),
  };
}

// The sheet's line `index` as shown, with its mark; index lines.length is
// the sheet's end.
function sheetLine(module, bytes, lines, index, encoding, mark) {
  const end = index === lines.length;
  const item = element("li", end ? "line end-of-sheet" : "line");
  item.id = `line-${index + 1}`;
  item.value = index + 1;
  const shownText = element("span", "text");
  if (end) {
    shownText.append(texts.endOfSheet);
  } else {
    // The line without its line feed, and a carriage return before it.
    const { start, end: next } = lines[index];
    let last = bytes[next - 1] === 10 ? next - 1 : next;
    last = last > start && bytes[last - 1] === 13 && last < next ? last - 1 : last;
    const parts = withMarks(module, bytes.subarray(start, last), encoding);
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

// The lines of the sheet `bytes` as the conversion `view` read them.
function sheetLines(module, bytes, view) {
  const lines = splitLines(bytes);
  const marks = lineMarks(view, lines);
  const read = view.answer.lines.map(([offset]) => lineIndexAt(lines, offset));
  const encoding = encodingOf(bytes);
  const wanted = linesWanted(lines, marks, read);
  const ruler = element("li", "ruler");
  ruler.setAttribute("aria-hidden", "true");
  const columns = rulerColumns(view);
  ruler.append(...rulerRows(columns, columns.width));
  const shown = [ruler];
  let leftOut = 0;
  for (let index = 0; index <= lines.length; ++index) {
    if (wanted && !wanted.has(index) && index !== lines.length) {
      ++leftOut;
      continue;
    }
    if (leftOut > 0) {
      shown.push(element("li", "left-out", texts.leftOut(leftOut)));
      leftOut = 0;
    }
    shown.push(sheetLine(module, bytes, lines, index, encoding, marks.get(index)));
  }
  return shown;
}

// Scrolls the sheet's own box, and not the page, to show `line`: the page
// stays where the text box being typed in is.
function scrollSheetTo(view, line) {
  const rulerHeight = view.querySelector(".ruler").offsetHeight;
  const top = line.offsetTop - rulerHeight;
  const bottom = line.offsetTop + line.offsetHeight - view.clientHeight;
  if (view.scrollTop > top) {
    view.scrollTop = top;
  } else if (view.scrollTop < bottom) {
    view.scrollTop = bottom;
  }
}

// Lights line `lineNumber` and brings it into view.
export function revealLine(lineNumber) {
  const line = document.getElementById(`line-${lineNumber}`);
  if (!line) {
    return;
  }
  for (const lit of document.querySelectorAll("#sheet-view .lit")) {
    lit.classList.remove("lit");
  }
  line.classList.add("lit");
  line.scrollIntoView({ block: "nearest" });
}

export function renderSheetView(state, view) {
  const panes = document.getElementById("panes");
  const sheetView = document.getElementById("sheet-view");
  panes.hidden = !view.converted;
  if (!view.converted) {
    return;
  }
  const bytes = state.sheet.bytes;
  const drawn = drawOnce(sheetView, view.converted, () => sheetLines(state.module, bytes, view));
  // Room for the longest line number, the sheet's end's.
  sheetView.style.paddingLeft = `${String(sheetView.lastElementChild.value).length + 3}ch`;
  if (drawn && view.kind === "failed" && view.answer.failedStep >= 0) {
    const lines = splitLines(bytes);
    const index = lineIndexAt(lines, view.answer.lines[view.answer.failedStep][0]);
    const line = document.getElementById(`line-${index + 1}`);
    if (line) {
      scrollSheetTo(sheetView, line);
    }
  }
  // A sheet wider than its box hides its right-hand column until scrolled.
  document.getElementById("scroll-hint").hidden = sheetView.scrollWidth <= sheetView.clientWidth;
}
