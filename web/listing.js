// The listing of the check, item by item, as `vardle --check` lists it:
// each value with its mark, what the file holds, the byte, its text as
// written where it reads otherwise, its column, and what the check found of
// it; a value not reached points to the finding that kept it from being
// read. Every word of it but "nothing" and "see" is the module's.
import { drawOnce, element } from "./dom.js";
import { revealLine } from "./sheet_view.js";
import { texts } from "./texts.js";

// A heading of --check's table, by what it heads.
const headingAt = { item: 1, value: 2, line: 3, column: 4, asWritten: 5, fileHolds: 6, byte: 7 };

export function heading(state, which) {
  return state.headings[headingAt[which]];
}

// A button that shows finding `index` where it stands, named by its place.
export function placeLink(found, index, actions) {
  const link = element("button", "line-link", found.place);
  link.type = "button";
  link.addEventListener("click", () => actions.showFinding(index));
  return link;
}

// The class of a value in each state, as the check lists them.
const valueClass = {
  held: "value",
  marked: "value marked",
  unreadable: "value unreadable",
  unreached: "value unreached",
};

function valueCell(state, view, value, actions) {
  const { findings } = view.check;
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
      cell.append(element("span", "stored", `${heading(state, "byte")} ${value.stored}`));
    }
    if (value.written !== value.means) {
      const asWritten = element("span", "as-written", `${heading(state, "asWritten")} `);
      asWritten.append(element("q", "written", value.written));
      cell.append(asWritten);
    }
  } else if (value.state === "unreadable") {
    cell.append(
      value.written
        ? element("q", "written", value.written)
        : element("span", "nothing", texts.nothing),
    );
  }
  if (value.state !== "unreached") {
    cell.append(element("span", "column", `${heading(state, "column")} ${value.column}`));
    for (const index of value.findings) {
      const found = findings[index];
      cell.append(element("span", `finding-text ${view.severity(found)}`, found.text));
    }
  } else if (value.findings.length > 0) {
    // Said once, in the findings, not on every value it leaves unread.
    const cause = value.findings[0];
    const pointer = element("span", "unread", texts.see);
    pointer.append(placeLink(findings[cause], cause, actions));
    cell.append(pointer);
  }
  return cell;
}

function listingRows(state, view, actions) {
  return view.check.items.map((item, itemIndex) => {
    const row = element("tr");
    const states = new Set(item.values.map((value) => value.state));
    row.classList.toggle("marked", states.has("marked"));
    row.classList.toggle("unreadable", states.has("unreadable"));
    row.classList.toggle("to-fill", states.has("unreadable") && view.kind === "to-fill");
    row.classList.toggle("unreached", states.size === 1 && states.has("unreached"));
    const name = element("th", "", item.name);
    name.scope = "row";
    const lineCell = element("td");
    if (item.line !== null) {
      const goTo = element("button", "line-link", String(item.line));
      goTo.type = "button";
      goTo.id = `listing-line-${itemIndex}`;
      goTo.setAttribute("aria-labelledby", `listing-line ${goTo.id}`);
      goTo.addEventListener("click", () => revealLine(item.line));
      lineCell.append(goTo);
    }
    const valuesCell = element("td", "listed-values");
    const values = element("div", "values");
    values.append(...item.values.map((value) => valueCell(state, view, value, actions)));
    valuesCell.append(values);
    row.append(name, lineCell, valuesCell);
    return row;
  });
}

// The table's headings, from the module, once it has loaded.
export function headListing(state) {
  const cells = document.querySelector("#listing thead tr").cells;
  cells[0].textContent = heading(state, "item");
  cells[1].textContent = heading(state, "line");
  cells[2].textContent = heading(state, "value");
}

export function renderListing(state, view, actions) {
  const pane = document.getElementById("listing-pane");
  pane.hidden = !view.check;
  if (!view.check) {
    return;
  }
  const title = document.getElementById("listing-heading");
  title.textContent = view.answer.ok ? texts.listingHolds : texts.listingGives;
  drawOnce(document.querySelector("#listing tbody"), view.converted, () =>
    listingRows(state, view, actions),
  );
}
