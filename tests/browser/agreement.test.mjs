// The WebAssembly module and the native program agree: the same setup file,
// byte for byte, for the example sheet and its variants, the same message
// for one sheet per message, and the same check of every sheet.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import {
  checkNatively,
  convertInModule,
  convertNatively,
  decodeNatively,
  loadModule,
  openInModule,
  decodeInModule,
} from "./converters.mjs";
import {
  changedSetup,
  cleanSheet,
  convertingSheets,
  exampleSheet,
  failingSheets,
  latin1Sheet,
  oneWarningSheet,
  unseenSheet,
} from "./sheets.mjs";

let module;
before(async () => {
  module = await loadModule();
});

test("each converting sheet gives the command line's setup file", async (t) => {
  for (const converting of convertingSheets) {
    await t.test(converting.name, () => {
      const native = convertNatively(converting.sheet, "belgium.txt");
      assert.equal(native.ok, true, native.message);
      const web = convertInModule(module, converting.sheet, "belgium.txt");
      assert.equal(web.ok, true, web.message);
      assert.equal(web.setupName, native.setupName);
      assert.equal(web.file.length, 84);
      assert.deepEqual(web.file, native.file);
    });
  }
});

test("each failing sheet gives the command line's message", async (t) => {
  for (const failing of failingSheets) {
    await t.test(failing.name, () => {
      const sheetName = failing.sheetName ?? "lap.txt";
      const native = convertNatively(failing.sheet, sheetName);
      const web = convertInModule(module, failing.sheet, sheetName);
      assert.equal(native.message, failing.message);
      assert.deepEqual(native.made, [], "the command line wrote nothing");
      assert.equal(web.ok, false);
      assert.equal(web.message, failing.message);
    });
  }
});

// The page draws the module's check, which must be the command line's:
// every finding with its words, place and span, every value, and the counts.
test("the module's check is the document vardle --check --json prints", async (t) => {
  const sheets = [
    ...convertingSheets.map(({ name, sheet }) => ({ name, sheet, sheetName: "belgium.txt" })),
    ...failingSheets.map(({ name, sheet, sheetName }) => ({ name, sheet, sheetName })),
    { name: "characters a line does not show", sheet: unseenSheet, sheetName: "belgium.txt" },
    { name: "a sheet in Latin-1", sheet: latin1Sheet, sheetName: "belgium.txt" },
    { name: "a sheet held as written", sheet: cleanSheet, sheetName: "monaco.txt" },
    { name: "a sheet with one warning", sheet: oneWarningSheet, sheetName: "monaco.txt" },
  ];
  for (const { name, sheet, sheetName = "lap.txt" } of sheets) {
    await t.test(name, () => {
      const native = checkNatively(sheet, sheetName);
      const answer = convertInModule(module, sheet, sheetName);
      if (native.check === null) {
        // A name the command line refuses is refused before the sheet is
        // read, and its check prints nothing: the module's check is null.
        assert.equal(native.status, 1, name);
        assert.equal(answer.ok, false, name);
        assert.equal(answer.check, null, name);
        return;
      }
      assert.deepEqual(answer.check, native.check, name);
      assert.equal(answer.check.sheet, sheetName);
      assert.equal(answer.check.converts, answer.ok);
    });
  }
});

// JSON.parse is the check: any quote, backslash or control character that
// reached the answer unescaped would break it.
test("the module's answers parse whatever the names and lines hold", () => {
  const awkward = 'a"b\\c\u0001\td\u001f.txt';
  const failed = convertInModule(module, exampleSheet, awkward);
  assert.equal(failed.ok, true);
  assert.equal(failed.setupName, 'A"B\\C\u0001\tD\u001f.CST');
  const sheet = exampleSheet
    .toString("latin1")
    .replace("Circuit: Belgium", 'Circuit: "Belgium" \\ \u0002')
    .replace("Brake bal:   56.5", "Brake bal:\u0007  56.5")
    .replace("Packers (mm)             20", 'Packers (mm)             "0');
  const answer = convertInModule(module, Buffer.from(sheet, "latin1"), awkward);
  assert.equal(answer.ok, false);
  assert.equal(answer.message, "Error: Unable to obtain Front Packer information\n");
  const unreadable = answer.check.items.flatMap((item) =>
    item.values
      .filter((value) => value.state === "unreadable")
      .map(({ label, column, written }) => ({ name: item.name, label, column, written })),
  );
  assert.deepEqual(unreadable, [
    { name: "Front Packers", label: "left", column: 25, written: '"0' },
  ]);
  assert.equal(typeof answer.lines[0][1], "number");
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const back = decodeInModule(module, setup, awkward);
  assert.equal(back.ok, true);
  assert.equal(back.sheet, decodeNatively(setup, "lap.cst").out);
  const refused = decodeInModule(module, setup.subarray(0, 10), awkward);
  // A refusal shows the name by the command line's rule: each control
  // character as "?".
  // eslint-disable-next-line no-control-regex -- the control characters are what it replaces
  const shown = awkward.toUpperCase().replace(/[\u0000-\u001f\u007f]/g, "?");
  assert.equal(refused.message, `Error: ${shown} is not a setup file: it is not 84 bytes long\n`);
});

test("each setup file reads back as the command line reads it", () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const native = decodeNatively(setup, "belgium.cst");
  const web = decodeInModule(module, setup, "belgium.cst");
  assert.equal(web.sheet, native.out);
  assert.deepEqual(web.warnings, []);
  assert.deepEqual(convertInModule(module, Buffer.from(web.sheet), "back.txt").file, setup);
});

// A file given to the page is decoded when it begins with the signature,
// or when it is named as its own setup file and holds no sheet; decoded,
// it gets --decode's sheet or message.
test("a file given to the page is decoded or converted as the module tells", async (t) => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const damaged = Buffer.from(setup);
  damaged[60] ^= 1;
  const unsigned = Buffer.from(setup);
  unsigned[0] = 0x20;
  const cases = [
    // [what, bytes, name, decoded]
    ["a setup file", setup, "MONACO.CS1", true],
    ["a setup file under another name", setup, "setup.bin", true],
    ["a damaged setup file", damaged, "lap.txt", true],
    ["no bytes under a setup file's name", Buffer.alloc(0), "lap.cst", true],
    ["84 bytes with no signature under a setup file's name", unsigned, "LAP.CST", true],
    ["text that is no sheet under a setup file's name", Buffer.from("lap times\n"), "lap.cst", true],
    ["a sheet under its own setup file's name", exampleSheet, "lap.cst", false],
    ["a sheet's first line under its own setup file's name", Buffer.from("Circuit: Monaco\n"), "lap.cst", false],
    ["a sheet", exampleSheet, "lap.txt", false],
    ["no bytes under a sheet's name", Buffer.alloc(0), "lap.txt", false],
    ["84 bytes with no signature under a sheet's name", unsigned, "lap.txt", false],
  ];
  for (const [what, bytes, name, decode] of cases) {
    await t.test(what, () => {
      const opened = openInModule(module, bytes, name);
      assert.equal(opened.decode, decode);
      if (!decode) {
        assert.deepEqual(Object.keys(opened), ["decode"]);
        return;
      }
      const native = decodeNatively(bytes, name);
      assert.equal(opened.ok, native.status === 0, native.err);
      assert.equal(opened.message, opened.ok ? "" : native.err);
      if (opened.ok) {
        assert.equal(opened.sheet, native.out);
      }
    });
  }
});

test("a setup file's sheet is named to give the file back under its own name", () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  for (const [name, sheetName] of [
    ["MONACO.CS1", "MONACO.TX1"],
    ["lap.cst", "lap.txt"],
    ["runs/spa.csx", "runs/spa.txx"],
    // Too short to give a sheet name: kept, for the conversion to refuse.
    ["ab", "ab"],
  ]) {
    const back = openInModule(module, setup, name);
    assert.equal(back.sheetName, sheetName, name);
    const again = convertInModule(module, Buffer.from(back.sheet), back.sheetName);
    if (name === "ab") {
      assert.equal(again.message, "Error: Cannot make a setup file name from AB\n");
    } else {
      assert.equal(again.setupName, name.toUpperCase(), name);
      assert.deepEqual(again.file, setup, name);
    }
  }
});

test("the bytes a read-back sheet cannot write are where its file differs", () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  // A circuit above 15 and a rear anti-roll index above 10.
  const odd = changedSetup(setup, [5, 20], [76, 11]);
  const back = openInModule(module, odd, "odd.cst");
  assert.deepEqual(back.differsAt, [
    [5, 1],
    [76, 2],
  ]);
  assert.deepEqual(back.warnings, decodeNatively(odd, "odd.cst").err.trimEnd().split("\n"));
  const again = convertInModule(module, Buffer.from(back.sheet), back.sheetName).file;
  const differing = [...again.subarray(0, 80)].flatMap((byte, at) => (byte === odd[at] ? [] : [at]));
  assert.deepEqual(differing, [5, 76]);
  assert.deepEqual(openInModule(module, setup, "belgium.cst").differsAt, []);
  // A wing that only a marked text writes is warned of, and differs nowhere.
  const negativeWing = changedSetup(setup, [33, 253]);
  const wing = openInModule(module, negativeWing, "wing.cst");
  assert.deepEqual(
    wing.warnings,
    decodeNatively(negativeWing, "wing.cst").err.trimEnd().split("\n"),
  );
  assert.equal(wing.warnings.length, 1);
  assert.deepEqual(wing.differsAt, []);
});
