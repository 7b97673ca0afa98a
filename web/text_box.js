// The text box, where sheets are mended: a fixed font, lines unwrapped,
// under the column ruler, over a layer that underlines each finding where
// its text stands. A key in a value's place overtypes (overtype.js); any
// other edit is the text area's own. Ctrl+Z and its kin are the page's
// undo (history.js), in the text box and in the form alike.
import { drawOnce, say } from "./dom.js";
import { undoKey } from "./history.js";
import { onALine } from "./outcome.js";
import { rulerRows } from "./ruler.js";
import { textPosition } from "./sheet_text.js";
import { rulerColumns } from "./sheet_view.js";
import { texts } from "./texts.js";

const byId = (id) => document.getElementById(id);

// The ruler over the text box and the layer of marks under its text move
// with the text.
function follow() {
  const area = byId("paste");
  const marks = byId("paste-marks");
  byId("paste-ruler").scrollLeft = area.scrollLeft;
  marks.scrollLeft = area.scrollLeft;
  marks.scrollTop = area.scrollTop;
}

// The layer covers the text area's text and its padding, not its border or
// its scroll bars, so that both scroll alike.
function fitMarks() {
  const area = byId("paste");
  const marks = byId("paste-marks");
  marks.style.width = `${area.clientWidth}px`;
  marks.style.height = `${area.clientHeight}px`;
  follow();
}

// A box whose lines are wider than it says that it scrolls sideways.
function hintScrolling() {
  const area = byId("paste");
  say(byId("box-hint"), area.scrollWidth > area.clientWidth ? texts.scrollsSideways : "");
}

// Where a finding's span stands in the box's text: { start, end },
// positions of the part on its line; and, for a span past the line's end (a
// value missing there, or the sheet's end), which the text area has no
// character for, `gap`, the columns between the line's end and the span,
// and `past`, the span's own.
export function spanInBox(box, span) {
  const { bytes } = box;
  const lineStart = Math.min(span.offset - span.first, bytes.length);
  let lineEnd = bytes.indexOf(10, lineStart);
  lineEnd = lineEnd < 0 ? bytes.length : lineEnd;
  if (lineEnd > lineStart && bytes[lineEnd - 1] === 13) {
    --lineEnd;
  }
  const from = Math.min(span.offset, lineEnd);
  const to = Math.min(span.offset + span.last - span.first + 1, lineEnd);
  return {
    start: textPosition(box, from),
    end: textPosition(box, to),
    gap: from < to ? 0 : span.offset - lineEnd,
    past: from < to ? 0 : span.last - span.first + 1,
  };
}

// A run of the layer's text that findings (their indices in `marks`) are
// about: drawn unseen, underlined as the heaviest of them.
function markRun(text, marks, level) {
  const run = document.createElement("mark");
  run.className = level;
  run.textContent = text;
  run.dataset.findings = marks.map((mark) => mark.index).join(" ");
  return run;
}

const weight = ["error", "warning", "to-fill", "note"];

// The layer's parts: the box's text, each finding's span in it marked, and
// those past a line's end after its last character.
function markParts(box, findings, severity) {
  const marks = findings.flatMap((found, index) =>
    onALine(found) ? [{ ...spanInBox(box, found.span), level: severity(found), index }] : [],
  );
  const heaviestOf = (over) => weight.find((level) => over.some((mark) => mark.level === level));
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
      parts.push(markRun(" ".repeat(mark.past), [mark], mark.level));
      drawn = Math.max(drawn, mark.gap) + mark.past;
    }
    const next = cuts[at + 1];
    if (next !== undefined) {
      const over = marks.filter((mark) => mark.start <= cut && next <= mark.end);
      const piece = text.slice(cut, next);
      parts.push(over.length > 0 ? markRun(piece, over, heaviestOf(over)) : piece);
    }
  });
  // As far down as the text area scrolls, past its last line.
  parts.push("\n ");
  return parts.filter((part) => part !== "");
}

// The text box's text as the state holds it, and the selection an edit or
// an undo left, its scroll kept: at once after a key, so that the next key
// meets the text it made.
export function showText(state) {
  const area = byId("paste");
  const text = state.sheet && state.sheet.inBox ? state.sheet.box.text : "";
  if (area.value !== text) {
    const { scrollTop, scrollLeft } = area;
    area.value = text;
    area.scrollTop = scrollTop;
    area.scrollLeft = scrollLeft;
  }
  if (state.selection) {
    const [start, end] = state.selection;
    area.setSelectionRange(start, end);
    state.selection = null;
  }
}

export function renderTextBox(state, view) {
  showText(state);
  const columns = view.answer ? rulerColumns(view) : { read: state.ruler.readColumns, missing: -1 };
  drawOnce(byId("paste-ruler"), view.converted ?? state.ruler, () =>
    rulerRows(columns, state.ruler.readLength),
  );
  const inBox = Boolean(view.converted) && state.sheet.inBox && Boolean(view.check);
  drawOnce(byId("paste-marks"), inBox ? view.converted : null, () =>
    inBox ? markParts(state.sheet.box, view.check.findings, view.severity) : ["\n "],
  );
  fitMarks();
  hintScrolling();
  say(byId("box-note"), state.boxNote);
  const tooLong = state.sheet && !state.sheet.inBox ? texts.tooLong(state.sheet.origin.from) : "";
  say(byId("paste-note"), tooLong);
}

// Shows finding `index` (`found`) where it stands: its span selected in the
// text box and lit in the layer under it, the page and the box scrolled to
// it.
export function showFinding(state, found, index) {
  const area = byId("paste");
  const marks = byId("paste-marks");
  const runs = [...marks.querySelectorAll("mark")];
  for (const run of runs) {
    run.classList.toggle("lit", run.dataset.findings.split(" ").includes(String(index)));
  }
  const { start, end } = spanInBox(state.sheet.box, found.span);
  area.focus({ preventScroll: true });
  area.setSelectionRange(start, end);
  // The layer draws the span where the text shows it: brought into view, it
  // scrolls the page, and the text follows the layer.
  const lit = runs.find((run) => run.classList.contains("lit"));
  if (lit) {
    lit.scrollIntoView({ block: "center", inline: "center" });
    area.scrollTop = marks.scrollTop;
    area.scrollLeft = marks.scrollLeft;
  }
  follow();
}

export function wireTextBox(actions) {
  const area = byId("paste");
  area.addEventListener("keydown", (event) => {
    const asked = undoKey(event);
    if (asked) {
      event.preventDefault();
      actions[asked]();
    }
  });
  area.addEventListener("beforeinput", (event) => {
    const { inputType } = event;
    if (inputType === "historyUndo" || inputType === "historyRedo") {
      event.preventDefault();
      actions[inputType === "historyUndo" ? "undo" : "redo"]();
      return;
    }
    const start = area.selectionStart;
    const end = area.selectionEnd;
    const data = event.data ?? event.dataTransfer?.getData("text/plain") ?? null;
    // Text pasted or dropped over the whole of the box is a sheet of its own.
    const whole =
      (inputType === "insertFromPaste" || inputType === "insertFromDrop") &&
      start === 0 &&
      end === area.value.length;
    const plan =
      whole || event.isComposing ? null : actions.planKey({ inputType, data, start, end });
    if (!plan) {
      actions.beginEdit({ start, end, whole });
      return;
    }
    event.preventDefault();
    if (plan.refused) {
      actions.refuseKey(texts[plan.refused]);
    } else {
      actions.overtype(plan);
    }
  });
  area.addEventListener("input", (event) => {
    actions.typed(area.value, area.selectionEnd, event.inputType);
  });
  area.addEventListener("blur", () => actions.leaveField());
  area.addEventListener("scroll", follow);
  new ResizeObserver(() => {
    fitMarks();
    hintScrolling();
  }).observe(area);
}
