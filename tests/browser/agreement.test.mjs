// The WebAssembly module and the native program agree: the same setup file,
// byte for byte, for the example sheet and its variants, and the same message
// for one sheet per message.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import { convertInModule, convertNatively, loadModule } from "./converters.mjs";
import { convertingSheets, failingSheets } from "./sheets.mjs";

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
