// The page: takes a sheet (file, drop or paste) or a setup file (file or
// drop, told apart by the module), converts it with the WebAssembly module,
// offers the setup file and the sheet, and shows the sheet beside what the
// file holds. All conversion is the module's; the page moves bytes and
// draws.
//
// Everything the page knows stands in `state`, and one render draws every
// part from it. An edit changes the state and asks for a render in the next
// animation frame, which converts the sheet once, however many keys came
// since: fast typing never queues conversions, and the outcome shows within
// a frame of the last key.
import { buildForm, renderForm } from "./form.js";
import { close, emptyHistory, record, redo, undo } from "./history.js";
import { headListing, renderListing } from "./listing.js";
import { convertWith, itemsWith, openWith, writeValueWith } from "./module_calls.js";
import { viewOf } from "./outcome.js";
import { planKey } from "./overtype.js";
import { valuePlaces } from "./places.js";
import { renderResult, wireResult } from "./result.js";
import { edited, encode, fromBytes } from "./sheet_text.js";
import {
  lineIndexAt,
  linesShownInFull,
  renderSheetView,
  revealLine,
  splitLines,
} from "./sheet_view.js";
import { renderTextBox, showFinding, showText, wireTextBox } from "./text_box.js";
import { texts } from "./texts.js";

const noBytes = new Uint8Array();

const state = {
  // "loading", "ready" once the module has loaded, or "broken".
  phase: "loading",
  why: "",
  module: null,
  // The module's items, as the form shows them, and the listing's headings.
  items: null,
  headings: null,
  // How wide a line the converter reads, and where its scans start.
  ruler: { readLength: 0, readColumns: [] },
  // The sheet edited: { box (its text and bytes, sheet_text.js), bytes,
  // inBox (false for a sheet too long to edit, whose bytes stand apart),
  // origin ({ kind: "template", "pasted", "file" or "setup", from: the
  // file's name }), edited, name, named (given by a file or by the person,
  // rather than made from the circuit), unwritable (of a setup file decoded:
  // what no sheet writes) }. Never changed: an edit makes a new one.
  sheet: null,
  // Its conversion: { sheet, answer, name, fromCircuit, took, places }.
  converted: null,
  // A file given that is neither a sheet nor a setup file: { name, message }.
  refusal: null,
  // A file given before the module has loaded: { bytes, name, template }.
  waiting: null,
  history: emptyHistory(),
  // Whether the places of the last conversion's values still stand in the
  // text box's text: no edit since but keys overtyped within a place.
  placesHold: false,
  // The selection the next render puts in the text box, and the edit under
  // way there: the selection it began with, and whether it replaces all.
  selection: null,
  editing: null,
  // Why the text box refused the last key, and the form a field's value.
  boxNote: "",
  field: null,
  // Whether the next render fills even the field typed in from the text.
  fieldsFromText: false,
  // The animation frame a render is asked for in, and the outcome last shown.
  frame: 0,
  shown: null,
  outcomes: 0,
};

// The name the sheet is converted under: its own, or one made from the
// circuit its check reads.
function circuitName(check) {
  const index = state.items.findIndex((item) => item.searched);
  const circuit = check ? check.items[index].values[0] : null;
  return circuit && circuit.state === "held" ? texts.circuitName(circuit.means) : null;
}

function convert(sheet) {
  const started = performance.now();
  const fallback = texts.unnamedNames[sheet.origin.kind] ?? texts.unnamedNames.pasted;
  let name = sheet.named ? sheet.name : (state.converted?.name ?? fallback);
  let answer = convertWith(state.module, sheet.bytes, name);
  let fromCircuit = false;
  if (!sheet.named) {
    const named = circuitName(answer.check);
    fromCircuit = named !== null;
    if ((named ?? fallback) !== name) {
      name = named ?? fallback;
      answer = convertWith(state.module, sheet.bytes, name);
    }
  }
  state.converted = {
    sheet,
    answer,
    name,
    fromCircuit,
    took: performance.now() - started,
    places: null,
  };
  state.placesHold = true;
}

// The sheet converted, if it is not yet.
function convertNow() {
  if (state.module && state.sheet && state.converted?.sheet !== state.sheet) {
    convert(state.sheet);
  }
}

function render() {
  cancelAnimationFrame(state.frame);
  state.frame = 0;
  convertNow();
  const view = viewOf(state);
  renderTextBox(state, view);
  renderForm(state, view);
  state.fieldsFromText = false;
  renderResult(state, view, actions);
  renderListing(state, view, actions);
  renderSheetView(state, view);
  const shown = state.refusal ?? view.converted;
  let outcome = state.phase === "ready" ? "ready" : state.phase === "broken" ? "broken" : "";
  if (state.refusal) {
    outcome = "refused";
  } else if (view.answer) {
    outcome = view.kind;
  }
  if (outcome) {
    document.body.dataset.state = outcome;
  } else {
    delete document.body.dataset.state;
  }
  // For a script driving the page: a count of the outcomes shown, so that
  // it can wait for the next one.
  if (shown && shown !== state.shown) {
    state.shown = shown;
    document.body.dataset.conversions = String(++state.outcomes);
  }
}

function renderSoon() {
  if (!state.frame) {
    state.frame = requestAnimationFrame(render);
  }
}

// The text box's selection, as the history keeps it.
function selectionOf() {
  const area = document.getElementById("paste");
  return [area.selectionStart, area.selectionEnd];
}

// The sheet now edited becomes `sheet`, the selection `after` in place of
// `before`, as one step of undo (see record).
function change(sheet, [before, after], joins = null, opens = joins) {
  // Until it is converted, only a key overtyped within its place leaves
  // the values' places where they were (see actions.overtype).
  state.placesHold = false;
  record(
    state.history,
    { sheet: state.sheet, selection: before },
    { sheet, selection: after },
    joins,
    opens,
  );
  state.sheet = sheet;
  state.refusal = null;
  state.boxNote = "";
}

function newSheet(bytes, { origin, name = "", named = false, unwritable = null, inBox = true }) {
  const box = fromBytes(inBox ? bytes : noBytes);
  return { box, bytes, inBox, origin, edited: false, name, named, unwritable };
}

function editedSheet(sheet, box) {
  return { ...sheet, box, bytes: box.bytes, inBox: true, edited: true };
}

// A file given to the page: a setup file to decode, or a sheet, as the
// module tells them apart. A setup file the module refuses leaves the sheet
// being edited as it is, and says so.
function openFile(bytes, name) {
  const opened = openWith(state.module, bytes, name);
  if (opened.decode && !opened.ok) {
    state.refusal = { name, message: opened.message };
  } else if (opened.decode) {
    const unwritable = {
      from: name,
      warnings: opened.warnings,
      at: opened.differsAt,
      atWords: opened.differsWords,
    };
    const sheetBytes = new TextEncoder().encode(opened.sheet);
    const origin = { kind: "setup", from: name };
    const sheet = newSheet(sheetBytes, { origin, name: opened.sheetName, named: true, unwritable });
    change(sheet, [selectionOf(), [0, 0]]);
  } else {
    // A sheet goes into the text box to mend, unless it is too long to show
    // in full (a log with the sheet's lines in it).
    const inBox = splitLines(bytes).length <= linesShownInFull;
    const sheet = newSheet(bytes, {
      origin: { kind: "file", from: name },
      name,
      named: true,
      inBox,
    });
    change(sheet, [selectionOf(), [0, 0]]);
  }
  render();
  // On a narrow screen the outcome stands below the text box: brought into
  // view, as it already is on a wide one.
  document.getElementById("result").scrollIntoView({ block: "nearest" });
}

function openTemplate(bytes) {
  change(newSheet(bytes, { origin: { kind: "template", from: "template.txt" } }), [
    selectionOf(),
    [0, 0],
  ]);
  render();
}

function take(waiting) {
  if (waiting.template) {
    openTemplate(waiting.bytes);
  } else {
    openFile(waiting.bytes, waiting.name);
  }
}

function given(bytes, name, template = false) {
  if (state.phase === "ready") {
    take({ bytes, name, template });
    return;
  }
  state.waiting = { bytes, name, template };
  render();
}

// The undo step brought back: its sheet, with the name the person has
// given since, where it is the same sheet's.
function restore(step) {
  if (!step) {
    return;
  }
  const { sheet } = step;
  const same = sheet && state.sheet && sheet.origin === state.sheet.origin;
  state.sheet = same ? { ...sheet, name: state.sheet.name, named: state.sheet.named } : sheet;
  state.selection = step.selection;
  state.placesHold = false;
  state.refusal = null;
  state.field = null;
  // The field typed in shows the value brought back too.
  state.fieldsFromText = true;
  showText(state);
  renderSoon();
}

const actions = {
  // What the key will do in the text box (overtype.js); its places are the
  // text's own, the sheet converted first if a key came since.
  planKey(key) {
    if (!state.module || !state.sheet || !state.sheet.inBox) {
      return null;
    }
    // A key overtyped within its place moves no column: the places stand,
    // and keys typed faster than a frame are not converted one by one.
    if (!state.placesHold || !state.converted || !state.converted.sheet.inBox) {
      convertNow();
    }
    const { converted } = state;
    converted.places ??= valuePlaces(state.items, converted.answer, converted.sheet.box);
    return planKey(state.sheet.box.text, converted.places, key);
  },
  // An ordinary edit of the text box begins: where, and whether it puts a
  // new sheet in place of the one there.
  beginEdit(editing) {
    state.editing = editing;
  },
  // The text box after an ordinary edit, whose caret is at `caret`.
  typed(text, caret, inputType) {
    const editing = state.editing ?? { start: caret, end: caret, whole: false };
    state.editing = null;
    const fresh = editing.whole || !state.sheet || !state.sheet.inBox;
    const box = edited(fresh ? fromBytes(noBytes) : state.sheet.box, text, caret);
    const sheet = fresh
      ? { ...newSheet(box.bytes, { origin: { kind: "pasted", from: "" } }), box }
      : editedSheet(state.sheet, box);
    // Typing that goes on where it left off is one step.
    const typing = inputType === "insertText" && editing.start === editing.end;
    const selections = [
      [editing.start, editing.end],
      [caret, caret],
    ];
    change(
      sheet,
      selections,
      typing ? `typing ${editing.start}` : null,
      typing ? `typing ${caret}` : null,
    );
    // A character the sheet cannot hold, now as the sheet holds it.
    state.selection = [caret, caret];
    showText(state);
    renderSoon();
  },
  overtype(plan) {
    const { text } = state.sheet.box;
    const box = edited(
      state.sheet.box,
      text.slice(0, plan.from) + plan.insert + text.slice(plan.to),
      plan.caret,
    );
    const { place } = plan;
    const group = place ? `place ${place.itemIndex} ${place.valueIndex}` : null;
    const hold = state.placesHold;
    change(editedSheet(state.sheet, box), [selectionOf(), [plan.caret, plan.caret]], group);
    state.placesHold = hold && Boolean(place) && plan.from + plan.insert.length <= place.end;
    state.selection = [plan.caret, plan.caret];
    showText(state);
    renderSoon();
  },
  refuseKey(why) {
    state.boxNote = why;
    renderSoon();
  },
  // A value set in the form, written into the text box's sheet by the
  // module; an empty text box becomes the template.
  setValue(itemIndex, valueIndex, text) {
    const sheet = state.sheet && state.sheet.inBox ? state.sheet : null;
    const box = sheet ? sheet.box : fromBytes(noBytes);
    const edit = writeValueWith(state.module, box.bytes, itemIndex, valueIndex, encode(text, box));
    if (!edit.ok) {
      state.field = { itemIndex, valueIndex, note: edit.message };
      renderSoon();
      return;
    }
    const bytes = new Uint8Array(box.bytes.length - edit.removed + edit.inserted.length);
    bytes.set(box.bytes.subarray(0, edit.at), 0);
    bytes.set(edit.inserted, edit.at);
    bytes.set(box.bytes.subarray(edit.at + edit.removed), edit.at + edit.inserted.length);
    const next = sheet
      ? editedSheet(sheet, fromBytes(bytes, box.encoding, box.lineEnd))
      : newSheet(bytes, { origin: { kind: "template", from: "template.txt" } });
    change(next, [selectionOf(), selectionOf()], `field ${itemIndex} ${valueIndex}`);
    state.field = { itemIndex, valueIndex, note: "" };
    renderSoon();
  },
  // A key that would make a field's text wider than its blank: the module
  // says why it does not write it.
  refuseValue(itemIndex, valueIndex, text) {
    const box = state.sheet && state.sheet.inBox ? state.sheet.box : fromBytes(noBytes);
    const edit = writeValueWith(state.module, box.bytes, itemIndex, valueIndex, encode(text, box));
    state.field = { itemIndex, valueIndex, note: edit.ok ? "" : edit.message };
    renderSoon();
  },
  // The field or the text box typed in is left: its edits are done, and
  // the field shows its value as the text holds it.
  leaveField() {
    close(state.history);
    state.field = null;
    renderSoon();
  },
  rename(name) {
    if (state.sheet) {
      state.sheet = { ...state.sheet, name, named: name !== "" };
      state.refusal = null;
      renderSoon();
    }
  },
  undo() {
    restore(undo(state.history));
  },
  redo() {
    restore(redo(state.history));
  },
  // Shows finding `index` of the check where it stands: in the text box, or
  // in the sheet as read for a sheet too long for the box.
  showFinding(index) {
    const view = viewOf(state);
    if (!view.check) {
      return;
    }
    const found = view.check.findings[index];
    if (state.sheet.inBox) {
      showFinding(state, found, index);
    } else {
      const lines = splitLines(state.sheet.bytes);
      revealLine(lineIndexAt(lines, found.span.offset - found.span.first) + 1);
    }
  },
};

function wirePage() {
  const fileInput = document.getElementById("file-input");
  document.getElementById("choose").addEventListener("click", () => fileInput.click());
  fileInput.addEventListener("change", async () => {
    const [file] = fileInput.files;
    // Choosing the same file again takes it again.
    fileInput.value = "";
    if (file) {
      given(new Uint8Array(await file.arrayBuffer()), file.name);
    }
  });
  // The template opens in the text box and the form; its other link
  // downloads it.
  const template = document.getElementById("template");
  template.addEventListener("click", async (event) => {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) {
      return;
    }
    event.preventDefault();
    const response = await fetch(template.href);
    given(new Uint8Array(await response.arrayBuffer()), "template.txt", true);
  });
  // A file dropped anywhere on the page; text dragged from elsewhere counts
  // as pasted.
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", (event) => {
    if (event.relatedTarget === null) {
      document.body.classList.remove("dragging");
    }
  });
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    const [file] = event.dataTransfer.files;
    const text = event.dataTransfer.getData("text/plain");
    if (file) {
      given(new Uint8Array(await file.arrayBuffer()), file.name);
    } else if (text) {
      state.editing = { start: 0, end: 0, whole: true };
      actions.typed(text, text.length, "insertFromDrop");
    }
  });
  window.addEventListener("resize", renderSoon);
  wireTextBox(actions);
  wireResult(actions);
}

wirePage();
render();

// The module's loader, vardle.js, is a plain script run before this one.
Promise.resolve()
  .then(() => globalThis.createVardle())
  .then(
    (module) => {
      state.module = module;
      const { items, columnHeadings } = itemsWith(module);
      state.items = items;
      state.headings = columnHeadings;
      // An empty sheet's answer tells how wide a line the converter reads,
      // and which columns, for the ruler.
      const layout = convertWith(module, noBytes, texts.unnamedNames.pasted);
      state.ruler = { readLength: layout.readLength, readColumns: layout.readColumns };
      buildForm(state, actions);
      headListing(state);
      state.phase = "ready";
      const { waiting } = state;
      state.waiting = null;
      if (waiting) {
        take(waiting);
      } else {
        render();
      }
    },
    (error) => {
      state.phase = "broken";
      state.why = String(error);
      render();
    },
  );

// Offline use: a small service worker keeps the page's files. Only a page
// served over HTTP(S) can have one (and only such a page can load the module).
if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
  navigator.serviceWorker.register("service_worker.js").catch(() => {});
}
