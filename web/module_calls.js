// The calls into the WebAssembly module, one helper for the page and for the
// tests that hold the page to the command line: each copies the bytes and
// the name into the module's memory, calls the entry, and parses the JSON it
// answers with. Loaded by the page as a plain script (vardleCalls) and by
// Node with require.
"use strict";

(function (exported) {
  function call(module, entry, bytes, name) {
    const nameBytes = new TextEncoder().encode(`${name}\0`);
    const bytesAt = module._malloc(bytes.length + 1);
    const nameAt = module._malloc(nameBytes.length);
    try {
      module.HEAPU8.set(bytes, bytesAt);
      module.HEAPU8.set(nameBytes, nameAt);
      const answerAt = entry(bytesAt, bytes.length, nameAt);
      // The memory may have grown during the call: look it up again.
      const heap = module.HEAPU8;
      const answerEnd = heap.indexOf(0, answerAt);
      return JSON.parse(new TextDecoder().decode(heap.subarray(answerAt, answerEnd)));
    } finally {
      module._free(nameAt);
      module._free(bytesAt);
    }
  }

  // A sheet converted: see web/conversion_json.hpp for the answer.
  exported.convertWith = (module, bytes, name) => call(module, module._vardle_convert, bytes, name);
  // A setup file read back into its sheet.
  exported.readBackWith = (module, bytes, name) =>
    call(module, module._vardle_read_back, bytes, name);

  // A file given to the page: whether it is read back as a setup file (and
  // if so, what readBackWith answers) or converted as a sheet. The module
  // tells them apart (web/opened_file.hpp).
  exported.openWith = (module, bytes, name) => call(module, module._vardle_open, bytes, name);
})(typeof module === "object" && module.exports ? module.exports : (self.vardleCalls = {}));
