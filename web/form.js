// The form: a control for every value of every item, laid out as the sheet
// is, built from the module's description of the items, so that no column,
// width, range or table is the page's own. A value set in it is written
// into the text box's sheet by the module; each render fills it back from
// the text, and a field shows what its place holds, read or not, with what
// the check found of it. A field being typed in keeps what is typed, and a
// character beyond its width is refused with the module's word.
import { element, heaviest } from "./dom.js";
import { undoKey } from "./history.js";
import { heading } from "./listing.js";
import { placeText } from "./places.js";
import { texts } from "./texts.js";

const controlId = (itemIndex, valueIndex) => `form-${itemIndex}-${valueIndex}`;

function controlName(item, value) {
  return value.label ? `${item.name} ${value.label}` : item.name;
}

// A tap can give a field the focus and leave the selection, where keys
// go, in the field before it (Chromium does when the fields moved under the
// finger as the form was filled back): the field typed in takes it, its
// caret at its end, so that keys typed at once reach it.
function takeSelection(control) {
  const holder = document.getSelection().anchorNode;
  const another =
    holder instanceof Element &&
    holder !== control.parentElement &&
    holder.classList.contains("form-value");
  if (another && control.setSelectionRange) {
    control.setSelectionRange(control.value.length, control.value.length);
  }
}

// The text a field would hold after the key `event` (a beforeinput).
function textAfter(control, event) {
  const { value, selectionStart, selectionEnd } = control;
  const typed = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
  return value.slice(0, selectionStart) + typed + value.slice(selectionEnd);
}

function valueControl(item, itemIndex, valueIndex, shownLabel, actions) {
  const value = item.values[valueIndex];
  const id = controlId(itemIndex, valueIndex);
  const wrapper = element("span", "form-value");
  let control;
  if (item.choices.length > 0) {
    control = element("select");
    control.append(element("option", "", texts.noChoice));
    control.firstChild.value = "";
    control.append(...item.choices.map((choice) => element("option", "", choice)));
    control.addEventListener("change", () =>
      actions.setValue(itemIndex, valueIndex, control.value),
    );
  } else {
    control = element("input");
    control.type = "text";
    control.size = value.width + 1;
    control.spellcheck = false;
    control.autocomplete = "off";
    control.addEventListener("beforeinput", (event) => {
      const after = event.inputType.startsWith("insert") ? textAfter(control, event) : "";
      if (after.length > value.width) {
        event.preventDefault();
        actions.refuseValue(itemIndex, valueIndex, after);
      }
    });
    control.addEventListener("input", () => actions.setValue(itemIndex, valueIndex, control.value));
  }
  control.addEventListener("keydown", (event) => {
    const asked = undoKey(event);
    if (asked) {
      event.preventDefault();
      actions[asked]();
    }
    takeSelection(control);
  });
  control.addEventListener("blur", () => actions.leaveField());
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
  return wrapper;
}

function keptNote(item, itemIndex) {
  const note = element(
    "span",
    "kept",
    item.choices.length > 0 ? texts.oneOf(item.choices.length) : item.kept,
  );
  note.id = `form-kept-${itemIndex}`;
  return note;
}

// An item of the car as a whole: its name, and a control for each value.
function carItem(item, itemIndex, actions) {
  const row = element("div", "form-item");
  const name = element("span", "form-name", item.name);
  name.id = `form-name-${itemIndex}`;
  row.append(name, keptNote(item, itemIndex));
  const values = element("div", "form-values");
  item.values.forEach((value, valueIndex) => {
    values.append(valueControl(item, itemIndex, valueIndex, value.label, actions));
  });
  row.append(values);
  row.setAttribute("role", "group");
  row.setAttribute("aria-labelledby", name.id);
  return row;
}

// An axle's block: a table of its items, a row each, a field for each side;
// an item of one value (an anti-roll) stands before the table or after it,
// where its line stands in the sheet.
function axleBlock(state, block, items, actions) {
  const set = element("fieldset", "form-axle");
  set.append(element("legend", "", texts.axleLegend(block)));
  const table = element("table");
  const head = element("tr");
  head.append(element("th", "", heading(state, "item")));
  const sides = items.find(({ item }) => item.values.length === 2).item.values;
  head.append(...sides.map((side) => element("th", "", side.label)));
  for (const cell of head.cells) {
    cell.scope = "col";
  }
  const body = element("tbody");
  const after = [];
  for (const { item, itemIndex } of items) {
    if (item.values.length !== 2) {
      const single = carItem(item, itemIndex, actions);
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
      cell.append(valueControl(item, itemIndex, valueIndex, "", actions));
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

export function buildForm(state, actions) {
  const car = element("fieldset", "form-car");
  car.append(element("legend", "", texts.carLegend));
  const blocks = new Map();
  state.items.forEach((item, itemIndex) => {
    if (item.block) {
      blocks.set(item.block, [...(blocks.get(item.block) ?? []), { item, itemIndex }]);
    } else {
      car.append(carItem(item, itemIndex, actions));
    }
  });
  document
    .getElementById("sheet-form")
    .replaceChildren(
      car,
      ...[...blocks].map(([block, items]) => axleBlock(state, block, items, actions)),
    );
}

// What a field shows of its value: the text of its place, read or not; the
// text as written where it has no place; nothing for a blank to fill.
function shownText(state, view, itemIndex, valueIndex) {
  const value = view.check.items[itemIndex].values[valueIndex];
  const inPlace = placeText(view.places, state.sheet.box.text, itemIndex, valueIndex);
  if (inPlace !== null) {
    return inPlace;
  }
  const written = value.state === "unreached" ? "" : value.written;
  return /^_/.test(written) ? "" : written;
}

// The findings a field shows: those about its value and its whole item;
// for a value not read that is written, what kept it from being read (a
// blank not read is only one more to fill).
function fieldFindings(view, itemIndex, valueIndex, text) {
  const { findings } = view.check;
  const value = view.check.items[itemIndex].values[valueIndex];
  const indices = new Set(value.state !== "unreached" || text !== "" ? value.findings : []);
  findings.forEach((found, index) => {
    if (
      found.itemIndex === itemIndex &&
      (found.valueIndex === null || found.valueIndex === valueIndex)
    ) {
      indices.add(index);
    }
  });
  return [...indices].sort((one, other) => one - other).map((index) => findings[index]);
}

export function renderForm(state, view) {
  if (!state.items) {
    return;
  }
  // The form holds the text box's sheet: a sheet too long for it has none.
  const check = state.sheet && state.sheet.inBox ? view.check : null;
  state.items.forEach((item, itemIndex) => {
    item.values.forEach((described, valueIndex) => {
      const control = document.getElementById(controlId(itemIndex, valueIndex));
      const wrapper = control.parentElement;
      const keeps = wrapper.querySelector(".keeps");
      const value = check ? check.items[itemIndex].values[valueIndex] : null;
      const text = check ? shownText(state, view, itemIndex, valueIndex) : "";
      const found = check ? fieldFindings(view, itemIndex, valueIndex, text) : [];
      const field = state.field;
      const note =
        field && field.itemIndex === itemIndex && field.valueIndex === valueIndex ? field.note : "";
      if (control !== document.activeElement || state.fieldsFromText) {
        if (control.tagName === "SELECT") {
          const choice = value && value.state === "held" ? value.means : "";
          control.value = item.choices.includes(choice) ? choice : "";
        } else if (control.value !== text) {
          control.value = text;
        }
      }
      const read = Boolean(value) && (value.state === "held" || value.state === "marked");
      keeps.replaceChildren(
        ...(read ? [element("span", "", `${heading(state, "fileHolds")} ${value.means}`)] : []),
        ...found.map((finding) =>
          element("span", `finding-text ${view.severity(finding)}`, finding.text),
        ),
        ...(note ? [element("span", "finding-text refused", note)] : []),
      );
      wrapper.dataset.severity = heaviest(found.map(view.severity)) ?? "";
      for (const kind of ["marked", "unreadable", "unreached"]) {
        wrapper.classList.toggle(kind, Boolean(value) && value.state === kind);
      }
      const invalid =
        note !== "" || (Boolean(value) && value.state === "unreadable" && view.kind !== "to-fill");
      if (invalid) {
        control.setAttribute("aria-invalid", "true");
      } else {
        control.removeAttribute("aria-invalid");
      }
    });
  });
}
