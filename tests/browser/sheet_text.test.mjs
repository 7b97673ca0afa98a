// The page's text of a sheet's bytes, and an edit of that text made in the
// bytes (web/sheet_text.js, as built): what the edit does not touch keeps its
// bytes.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageModule } from "./converters.mjs";

const sheetText = await pageModule("sheet_text.js");

const latin1 = (text) => Buffer.from(text, "latin1");
const utf8 = (text) => Buffer.from(text, "utf8");

// [what, the sheet's bytes, its text in the text area].
const sheets = [
  ["a byte-order mark", utf8("\ufeffCar setup\nCircuit: Spa\n"), "\ufeffCar setup\nCircuit: Spa\n"],
  ["a lone no-break space, not UTF-8", latin1("1200\xa0lb\nx\n"), "1200\u00a0lb\nx\n"],
  ["UTF-8 no-break space", utf8("1200\u00a0lb\nx\n"), "1200\u00a0lb\nx\n"],
  ["CR LF line ends", latin1("a\r\nb\r\n"), "a\nb\n"],
  ["a carriage return inside a line", latin1("a\rb\nc"), "a\u240db\nc"],
  ["a tab and Ctrl-Z", latin1("\tx\x1a"), "\tx\x1a"],
];

test("a sheet's text holds every byte, and an unchanged text gives them back", () => {
  for (const [what, bytes, text] of sheets) {
    const box = sheetText.fromBytes(new Uint8Array(bytes));
    assert.equal(box.text, text, what);
    assert.deepEqual(Buffer.from(sheetText.edited(box, box.text).bytes), bytes, what);
  }
});

test("an edit changes only the bytes it touches", () => {
  // [what, the sheet's bytes, its text changed, the caret after it, the bytes then].
  for (const [what, bytes, change, caret, expected] of [
    [
      "a line after a byte-order mark",
      utf8("\ufeffCar\nCircuit: Spa\n"),
      (text) => text.replace("Spa", "Monza"),
      undefined,
      utf8("\ufeffCar\nCircuit: Monza\n"),
    ],
    [
      "another line of a sheet that is not UTF-8",
      latin1("1200\xa0lb\nCircuit: Spa\n"),
      (text) => text.replace("Spa", "Spa é"),
      undefined,
      latin1("1200\xa0lb\nCircuit: Spa \xe9\n"),
    ],
    [
      "the last character a Latin-1 sheet holds, and one it cannot",
      latin1("\xa0x"),
      (text) => `${text}\u00ff\u20ac`,
      undefined,
      latin1("\xa0x\xff?"),
    ],
    [
      "a line break typed into a CR LF sheet",
      latin1("a\r\nb\r\n"),
      (text) => text.replace("b", "b\nc"),
      5,
      latin1("a\r\nb\r\nc\r\n"),
    ],
    [
      "a CR LF deleted whole",
      latin1("a\r\nb\r\n"),
      (text) => text.replace("a\n", "a"),
      1,
      latin1("ab\r\n"),
    ],
    [
      "the first of two line breaks deleted, at the caret",
      latin1("x\r\n\ny"),
      () => "x\ny",
      1,
      latin1("x\ny"),
    ],
    [
      "the second of two line breaks deleted, at the caret",
      latin1("x\r\n\ny"),
      () => "x\ny",
      2,
      latin1("x\r\ny"),
    ],
    [
      "a line after a carriage return inside a line",
      latin1("a\rb\nc"),
      (text) => text.replace("c", "d"),
      undefined,
      latin1("a\rb\nd"),
    ],
    [
      "a character of two UTF-16 units for another with the same first unit",
      utf8("a\u{1f600}b"),
      () => "a\u{1f601}b",
      3,
      utf8("a\u{1f601}b"),
    ],
  ]) {
    const box = sheetText.fromBytes(new Uint8Array(bytes));
    const after = sheetText.edited(box, change(box.text), caret);
    assert.deepEqual(Buffer.from(after.bytes), expected, what);
  }
});

test("an edited sheet keeps the encoding and line end it was opened with", () => {
  let box = sheetText.fromBytes(new Uint8Array(latin1("\xc3x\r\nb\n")));
  // The edit makes the bytes valid UTF-8; the "\u00c3" it left alone stays.
  box = sheetText.edited(box, box.text.replace("x", "\u00a9"));
  assert.equal(box.text, "\u00c3\u00a9\nb\n");
  // With the first line's CR LF deleted, the sheet's first line end is a
  // line feed; what is typed next still takes a byte a character and CR LF.
  box = sheetText.edited(box, box.text.replace("\n", ""));
  box = sheetText.edited(box, `${box.text}\u00e9\n`);
  assert.deepEqual(Buffer.from(box.bytes), latin1("\xc3\xa9b\n\xe9\r\n"));
});

test("a byte's place in the text, and a character's in the bytes", () => {
  // [what, the sheet's bytes, positions in its text and the offsets of
  // their characters in the bytes].
  for (const [what, bytes, places] of [
    [
      "characters of two, three and four bytes",
      utf8("a\u00e9\u20ac\u{1f600}b"),
      [[0, 0], [1, 1], [2, 3], [3, 6], [5, 10], [6, 11]],
    ],
    [
      "CR LF and a lone carriage return",
      latin1("a\r\nb\rc"),
      [[1, 1], [2, 3], [3, 4], [4, 5], [5, 6]],
    ],
    ["Latin-1, a byte a character", latin1("\xe9\xa0x"), [[1, 1], [2, 2], [3, 3]]],
  ]) {
    const box = sheetText.fromBytes(new Uint8Array(bytes));
    for (const [position, offset] of places) {
      assert.equal(sheetText.byteOffset(box, position), offset, `${what}: ${position}`);
      assert.equal(sheetText.textPosition(box, offset), position, `${what}: ${offset}`);
    }
  }
  // An offset inside a character gives the character after it.
  const box = sheetText.fromBytes(new Uint8Array(utf8("\u20acx")));
  assert.equal(sheetText.textPosition(box, 1), 1);
});
