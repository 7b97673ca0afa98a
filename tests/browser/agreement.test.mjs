// The WebAssembly module and the native program agree: the same setup file,
// byte for byte, for the example sheet and its variants, and the same message
// for one sheet per message.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import {
  convertInModule,
  convertNatively,
  decodeNatively,
  loadModule,
  readBackInModule,
} from "./converters.mjs";
import { convertingSheets, exampleSheet, failingSheets } from "./sheets.mjs";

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
  assert.deepEqual(answer.missing, { name: "Front Packers", label: "left", column: 25 });
  assert.equal(typeof answer.lines[0][1], "number");
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const back = readBackInModule(module, setup, awkward);
  assert.equal(back.ok, true);
  assert.equal(back.sheet, decodeNatively(setup, "lap.cst").out);
  const refused = readBackInModule(module, setup.subarray(0, 10), awkward);
  assert.equal(refused.message, `Error: ${awkward.toUpperCase()} is not a setup file: it is not 84 bytes long\n`);
});

test("each setup file reads back as the command line reads it", () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const native = decodeNatively(setup, "belgium.cst");
  const web = readBackInModule(module, setup, "belgium.cst");
  assert.equal(web.sheet, native.out);
  assert.deepEqual(web.carried, []);
  assert.deepEqual(convertInModule(module, Buffer.from(web.sheet), "back.txt").file, setup);
});
