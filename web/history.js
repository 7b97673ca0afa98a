// The text box's undo: one step per edit, whether typed in the text box,
// overtyped in a value's place or set in the form, each a sheet and the
// selection before and after it. Edits that belong together join one step:
// the keys that overtype one value, a field's keys as it is typed in, and
// ordinary typing that goes on where it left off. Undo and redo bring a
// whole sheet back, its name and where it came from with it.

// The most steps kept: each holds a sheet's bytes.
const stepsKept = 200;

export function emptyHistory() {
  return { done: [], undone: [], open: null };
}

// Records the edit from `before` to `after` ({ sheet, selection } each).
// `joins` names the group of edits it belongs to, or null: an edit of the
// group the last step left open joins that step; `opens` is the group it
// leaves open for the next.
export function record(history, before, after, joins = null, opens = joins) {
  const last = history.done.at(-1);
  if (joins !== null && last && history.open === joins) {
    last.after = after;
  } else {
    history.done.push({ before, after });
    if (history.done.length > stepsKept) {
      history.done.shift();
    }
  }
  history.undone = [];
  history.open = opens;
}

// Ends the group left open: the next edit is a step of its own.
export function close(history) {
  history.open = null;
}

// The state before the last step, or null when there is none.
export function undo(history) {
  const step = history.done.pop();
  history.open = null;
  if (!step) {
    return null;
  }
  history.undone.push(step);
  return step.before;
}

export function redo(history) {
  const step = history.undone.pop();
  history.open = null;
  if (!step) {
    return null;
  }
  history.done.push(step);
  return step.after;
}

// Which of undo and redo a key asks for, if any: Ctrl+Z and its kin are
// the sheet's undo, in the form as in the text box.
export function undoKey(event) {
  const key = event.key.toLowerCase();
  if (!(event.ctrlKey || event.metaKey) || event.altKey) {
    return null;
  }
  if (key === "z") {
    return event.shiftKey ? "redo" : "undo";
  }
  return key === "y" && !event.shiftKey ? "redo" : null;
}
