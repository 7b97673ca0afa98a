// The calls into the WebAssembly module, one helper for the page and for the
// tests that hold the page to the command line: each copies the bytes and
// the name into the module's memory, calls the entry, and parses the JSON it
// answers with. An ES module, imported by the page and by Node alike.

// The JSON the module answered with, at `answerAt` in its memory.
function answer(module, answerAt) {
  // The memory may have grown during the call: look it up again.
  const heap = module.HEAPU8;
  const answerEnd = heap.indexOf(0, answerAt);
  return JSON.parse(new TextDecoder().decode(heap.subarray(answerAt, answerEnd)));
}

// Calls `entry` with each of `inputs` (bytes) copied into the module's
// memory, as its address and length.
function callWith(module, entry, inputs) {
  const places = inputs.map((bytes) => module._malloc(bytes.length + 1));
  try {
    inputs.forEach((bytes, at) => module.HEAPU8.set(bytes, places[at]));
    const where = inputs.flatMap((bytes, at) => [places[at], bytes.length]);
    return answer(module, entry(...where));
  } finally {
    places.forEach((place) => module._free(place));
  }
}

function call(module, entry, bytes, name) {
  const nameBytes = new TextEncoder().encode(`${name}\0`);
  const nameAt = module._malloc(nameBytes.length);
  try {
    module.HEAPU8.set(nameBytes, nameAt);
    return callWith(module, (at, length) => entry(at, length, nameAt), [bytes]);
  } finally {
    module._free(nameAt);
  }
}

// A sheet converted: see web/conversion_json.hpp for the answer.
export const convertWith = (module, bytes, name) =>
  call(module, module._vardle_convert, bytes, name);
// A setup file decoded into its sheet.
export const decodeWith = (module, bytes, name) => call(module, module._vardle_decode, bytes, name);

// A file given to the page: whether it is decoded as a setup file (and
// if so, what decodeWith answers) or converted as a sheet. The module
// tells them apart (web/opened_file.hpp).
export const openWith = (module, bytes, name) => call(module, module._vardle_open, bytes, name);

// Each character of `bytes` nobody sees, named as the listing names it:
// [[at, size, name]].
export const invisiblesWith = (module, bytes) =>
  callWith(module, (at, length) => module._vardle_invisibles(at, length), [bytes]);

// The items as the form shows them: see web/sheet_form_json.hpp.
export const itemsWith = (module) => answer(module, module._vardle_items());
// The edit of the sheet `bytes` that writes `text` (the sheet's own bytes)
// as value `value` of item `item`.
export const writeValueWith = (module, bytes, item, value, text) =>
  callWith(
    module,
    (sheetAt, sheetLength, textAt, textLength) =>
      module._vardle_write_value(sheetAt, sheetLength, item, value, textAt, textLength),
    [bytes, text],
  );
