// What the page shows of its state, worked out once a render: the
// conversion of the sheet now edited, if it is converted yet, what became
// of it, how each finding is shown, and where its values stand.
import { valuePlaces } from "./places.js";

// Whether a finding stands on a line of the sheet: one about the run's
// files (a setup name that surprises) is on line 0, no line, and has no
// place in the sheet to show.
export function onALine(found) {
  return found.span.line > 0;
}

// Whether the check of a sheet that does not convert is of one still being
// filled in: its only errors are blanks not filled in, and it is the
// template (opened here, or begun in the form), or holds nothing but its
// blanks, from wherever it came. A blank left in a sheet filled in
// otherwise is an error, as the command line says.
function beingFilled(state, check) {
  const errors = check.findings.filter((found) => found.severity === "error").length;
  if (check.toFill === 0 || errors !== check.toFill) {
    return false;
  }
  if (state.sheet.origin.kind === "template") {
    return true;
  }
  return check.items.every(
    (item, itemIndex) =>
      state.items[itemIndex].searched ||
      item.values.every((value) => value.state === "unreadable" || value.state === "unreached"),
  );
}

// Whether a finding of a sheet being filled in is about a blank: an error
// (every error of such a sheet is a blank not filled in), or one whose text
// is a run of underscores (the circuit's blank, which names no circuit).
function isBlank(bytes, found) {
  if (found.severity === "error") {
    return true;
  }
  const { offset, first, last } = found.span;
  const text = bytes.subarray(offset, offset + last - first + 1);
  return text.length === last - first + 1 && text.every((byte) => byte === 0x5f);
}

// The view of `state`: { converted (the conversion shown, or null while the
// sheet is not converted yet), answer, check, kind ("none", "converted",
// "failed" or "to-fill"), severity (how a finding is shown), places (the
// values' places in the text box) }.
export function viewOf(state) {
  const { sheet } = state;
  const converted = sheet && state.converted?.sheet === sheet ? state.converted : null;
  const answer = converted ? converted.answer : null;
  const check = answer ? answer.check : null;
  const toFill = Boolean(answer) && !answer.ok && Boolean(check) && beingFilled(state, check);
  let kind = "none";
  if (answer) {
    kind = answer.ok ? "converted" : toFill ? "to-fill" : "failed";
  }
  if (converted && sheet.inBox && !converted.places) {
    converted.places = valuePlaces(state.items, answer, sheet.box);
  }
  return {
    converted,
    answer,
    check,
    kind,
    severity: (found) => (toFill && isBlank(sheet.bytes, found) ? "to-fill" : found.severity),
    places: converted && sheet.inBox ? converted.places : [],
  };
}
