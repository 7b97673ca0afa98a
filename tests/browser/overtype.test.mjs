// The text box's keys in a value's place (web/overtype.js, web/places.js,
// as built), run in Node on the module's own places for real sheets: no
// key moves a column inside a place, every other value keeps its bytes,
// and outside the places editing is ordinary.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { convertInModule, loadModule, pageModule } from "./converters.mjs";
import { examplesDir, exampleSheet } from "./sheets.mjs";

const module = await loadModule();
const calls = await pageModule("module_calls.js");
const sheetText = await pageModule("sheet_text.js");
const { planKey } = await pageModule("overtype.js");
const { valuePlaces } = await pageModule("places.js");
const { items } = calls.itemsWith(module);
const template = readFileSync(`${examplesDir}template.txt`);

function placesOf(text) {
  const box = sheetText.fromBytes(new Uint8Array(Buffer.from(text, "latin1")));
  return valuePlaces(items, convertInModule(module, box.bytes, "lap.txt"), box);
}

// What the text area does with a key the page leaves to it.
function ordinary(text, { inputType, data, start, end }) {
  if (inputType.startsWith("insert")) {
    const typed = inputType === "insertLineBreak" ? "\n" : data;
    return { text: text.slice(0, start) + typed + text.slice(end), caret: start + typed.length };
  }
  const from = start === end && inputType === "deleteContentBackward" ? start - 1 : start;
  const to = start === end && inputType === "deleteContentForward" ? end + 1 : end;
  return { text: text.slice(0, from) + text.slice(to), caret: from };
}

// Keys pressed in turn from the selection `selected`: each [inputType,
// data], or a string, typed a character at a time. What the text becomes,
// and why the page refused each key it refused.
function pressed(text, selected, keys) {
  let [start, end] = selected;
  const refused = [];
  const steps = keys.flatMap((key) =>
    typeof key === "string" ? [...key].map((c) => ["insertText", c]) : [key],
  );
  for (const [inputType, data = null] of steps) {
    const key = { inputType, data, start, end };
    const plan = planKey(text, placesOf(text), key);
    if (plan && plan.refused) {
      refused.push(plan.refused);
      continue;
    }
    const done = plan
      ? { text: text.slice(0, plan.from) + plan.insert + text.slice(plan.to), caret: plan.caret }
      : ordinary(text, key);
    text = done.text;
    start = done.caret;
    end = done.caret;
  }
  return { text, refused };
}

const backspace = ["deleteContentBackward"];
const del = ["deleteContentForward"];
const enter = ["insertLineBreak"];

// The position of `column` on the `nth` line that starts with `start`.
function at(text, start, column, nth = 0) {
  let line = -1;
  for (let found = -1; found < nth;) {
    line = text.indexOf(`\n${start}`, line + 1);
    ++found;
  }
  return line + 1 + column;
}

function lineOf(text, start) {
  return text.split("\n").find((line) => line.startsWith(start));
}

const example = exampleSheet.toString("latin1");
const blank = template.toString("latin1");

// The `start` line of `sheet` with `text` written over it from `column`
// on, or with `count` characters there taken out.
function put(sheet, start, column, text) {
  const line = lineOf(sheet, start);
  return line.slice(0, column) + text + line.slice(column + text.length);
}

test("keys in a value's place overtype it, and no other value's column moves", () => {
  const packers = "Packers (mm)";
  // [what, sheet, line start, selection columns, keys, the line after]
  const cases = [
    [
      "Backspace twice after a value, and a shorter one typed",
      example,
      packers,
      [27, 27],
      [backspace, backspace, "18"],
      put(example, packers, 25, "18"),
    ],
    [
      "Delete over a value",
      example,
      packers,
      [40, 40],
      [del, del, del, del],
      put(example, packers, 40, "    "),
    ],
    [
      "a value selected and a shorter one typed stays where it stood, padded with spaces",
      example,
      packers,
      [40, 44],
      ["750"],
      put(example, packers, 40, "750 "),
    ],
    [
      "typing over a value",
      example,
      "Spring rate",
      [55, 55],
      ["1340"],
      put(example, "Spring rate", 55, "1340"),
    ],
    [
      "a value on a line laid out otherwise: its text as written is its place",
      example,
      "Wings:",
      [29, 31],
      ["5"],
      put(example, "Wings:", 29, " 5"),
    ],
    [
      "a value longer than its place takes the spaces after it",
      example,
      "Fast bump",
      [25, 26],
      ["1000"],
      put(example, "Fast bump", 25, "1000"),
    ],
    [
      "a blank of the template takes the value right-aligned, and typing on",
      blank,
      "Wings:",
      [31, 31],
      ["2", "1", "3"],
      put(blank, "Wings:", 31, "213"),
    ],
    [
      "a whole blank selected and a shorter value typed keeps its width",
      blank,
      "Wings:",
      [55, 61],
      ["56.5"],
      put(blank, "Wings:", 55, "  56.5"),
    ],
    [
      "a selection across values and the text between becomes spaces",
      example,
      packers,
      [26, 42],
      [backspace],
      put(example, packers, 26, " ".repeat(16)),
    ],
  ];
  for (const [what, sheet, start, [from, to], keys, after] of cases) {
    const { text, refused } = pressed(sheet, [at(sheet, start, from), at(sheet, start, to)], keys);
    assert.deepEqual(refused, [], what);
    assert.equal(lineOf(text, start), after, what);
    // Every other line keeps its text.
    const others = (all) => all.split("\n").filter((line) => line !== lineOf(all, start));
    assert.deepEqual(others(text), others(sheet), what);
  }
});

test("a key that would move a value is refused, and says why", () => {
  const cases = [
    // The gear's blank is full and a comma follows it.
    ["one more digit than a gear's blank", blank, "Wings:", 31, ["213", "4"], "noRoom"],
    // A wing's two digits and its F.
    ["a wing beyond its place", example, "Wings:", 9, ["5"], "noRoom"],
    ["a line break inside a value", example, "Spring rate", 56, [enter], "noLineBreak"],
  ];
  for (const [what, sheet, start, column, keys, why] of cases) {
    const { text, refused } = pressed(
      sheet,
      [at(sheet, start, column), at(sheet, start, column)],
      keys,
    );
    assert.deepEqual(refused, [why], what);
    // What was typed before the refused key stands; the refused key did nothing.
    assert.equal(text.length, sheet.length, what);
  }
});

test("outside values, in the circuit's line and across lines, editing is ordinary", () => {
  const packers = "Packers (mm)";
  const line = lineOf(example, packers);
  // [what, sheet, line start, selection columns, keys, the line after]
  const cases = [
    ["a label", example, packers, [0, 0], ["x"], `x${line}`],
    ["the circuit's line", blank, "Circuit:", [9, 9], ["Spa"], "Circuit: Spa_____________"],
    [
      "the spaces between values",
      example,
      packers,
      [33, 33],
      [backspace],
      line.slice(0, 32) + line.slice(33),
    ],
  ];
  for (const [what, sheet, start, [from, to], keys, after] of cases) {
    const { text, refused } = pressed(sheet, [at(sheet, start, from), at(sheet, start, to)], keys);
    assert.deepEqual(refused, [], what);
    const lines = text.split("\n");
    assert.equal(lines[sheet.split("\n").indexOf(lineOf(sheet, start))], after, what);
  }
  // A line break after a line's last value, and text pasted over more than
  // one line, are the text area's own.
  const end = at(example, packers, line.length);
  assert.equal(
    planKey(example, placesOf(example), {
      inputType: "insertLineBreak",
      data: null,
      start: end,
      end,
    }),
    null,
  );
  const from = at(example, packers, 25);
  const paste = { inputType: "insertFromPaste", data: "1\n2", start: from, end: from };
  assert.equal(planKey(example, placesOf(example), paste), null);
});

test("a place stands where the module's columns and the text as written put it", () => {
  const shown = (sheet, start) => {
    const places = placesOf(sheet);
    const lineStart = at(sheet, start, 0);
    return places
      .filter(
        (place) => place.start >= lineStart && place.end <= lineStart + lineOf(sheet, start).length,
      )
      .map((place) => [place.start - lineStart, place.end - lineStart]);
  };
  // The template's blanks; the example's values in them, the last one cut
  // at the line's end; its gears, where its text as written is the place;
  // the circuit's line has none.
  assert.deepEqual(shown(blank, "Wings:"), [
    [7, 9],
    [11, 13],
    [23, 26],
    [27, 30],
    [31, 34],
    [35, 38],
    [39, 42],
    [43, 46],
    [55, 61],
  ]);
  assert.deepEqual(shown(example, "Packers (mm)"), [
    [25, 28],
    [40, 45],
    [55, 57],
  ]);
  assert.deepEqual(shown(example, "Wings:"), [
    [7, 9],
    [11, 13],
    [23, 25],
    [26, 28],
    [29, 31],
    [32, 34],
    [35, 37],
    [38, 40],
    [55, 60],
  ]);
  assert.deepEqual(shown(blank, "Circuit:"), []);
});
