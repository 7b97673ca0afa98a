// A sheet's bytes as the text the page shows and edits, and an edit of that
// text as the same edit of the bytes: every byte the edit does not touch is
// kept, a byte-order mark, a line's own line end and bytes that are not
// UTF-8 among them. An ES module, imported by the page and by Node alike;
// its functions stand in one closure, filled into `exported`.
const exported = {};

(function () {
  // A text area turns each carriage return into a line feed: a CR LF pair is
  // shown as its line feed, and a carriage return on its own as this, so
  // that it does not break its line in two.
  const lonelyReturn = "\u240d";

  // A sheet that is valid UTF-8 is read as UTF-8, its byte-order mark kept
  // as a character; any other is read one character a byte (Latin-1), which
  // gives every byte back as it was.
  function encodingOf(bytes) {
    try {
      new TextDecoder("utf-8", { fatal: true }).decode(bytes);
      return "utf-8";
    } catch {
      return "latin1";
    }
  }

  function decode(bytes, encoding) {
    if (encoding === "utf-8") {
      return new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
    }
    let text = "";
    const chunk = 0x2000;
    for (let at = 0; at < bytes.length; at += chunk) {
      text += String.fromCharCode(...bytes.subarray(at, at + chunk));
    }
    return text;
  }

  // The line end a line break typed into the sheet gets: the sheet's first.
  function lineEndOf(bytes) {
    const feed = bytes.indexOf(10);
    return feed > 0 && bytes[feed - 1] === 13 ? "\r\n" : "\n";
  }

  // What a text area holds of `bytes`, read as `encoding`: { bytes,
  // encoding, lineEnd, text }.
  function fromBytes(bytes, encoding = encodingOf(bytes), lineEnd = lineEndOf(bytes)) {
    const text = decode(bytes, encoding).replace(/\r\n?/g, (end) =>
      end === "\r" ? lonelyReturn : "\n",
    );
    return { bytes, encoding, lineEnd, text };
  }

  // Steps through the text's characters, each with the offset in
  // `sheet.bytes` it starts at, until `done(position, offset)`: where that
  // is, { position, offset }.
  function stepTo(sheet, done) {
    const { bytes, text } = sheet;
    let offset = 0;
    let at = 0;
    for (; at < text.length && !done(at, offset); ++at) {
      const unit = text.charCodeAt(at);
      if (bytes[offset] === 13 && (unit === 10 || unit === lonelyReturn.charCodeAt(0))) {
        offset += unit === 10 ? 2 : 1;
      } else if (sheet.encoding === "latin1" || unit < 0x80) {
        offset += 1;
      } else if (unit < 0x800) {
        offset += 2;
      } else if (unit >= 0xd800 && unit < 0xdc00) {
        // A pair of UTF-16 units, one character of four bytes.
        offset += 4;
        ++at;
      } else {
        offset += 3;
      }
    }
    return { position: at, offset };
  }

  // The offset in `sheet.bytes` of the character at `position` of its text.
  function byteOffset(sheet, position) {
    return stepTo(sheet, (at) => at >= position).offset;
  }

  // The position in the text of the first character that starts at or past
  // `offset` of the bytes (the text's end when none does).
  function textPosition(sheet, offset) {
    return stepTo(sheet, (at, reached) => reached >= offset).position;
  }

  // Typed text as the sheet's bytes: line breaks as the sheet ends its lines,
  // and in a Latin-1 sheet a character it cannot hold as "?".
  function encode(text, sheet) {
    const typed = text.replaceAll("\n", sheet.lineEnd);
    if (sheet.encoding === "utf-8") {
      return new TextEncoder().encode(typed);
    }
    return Uint8Array.from(typed, (character) => {
      const code = character.charCodeAt(0);
      return code <= 0xff ? code : 0x3f;
    });
  }

  function isHighSurrogate(unit) {
    return unit >= 0xd800 && unit < 0xdc00;
  }

  function isLowSurrogate(unit) {
    return unit >= 0xdc00 && unit < 0xe000;
  }

  // The sheet `sheet` (as `fromBytes` gives it) after its text became `text`, with
  // the caret at `caret`: the part that changed, between what the two texts
  // begin and end with alike, is replaced in the bytes, and the rest of the
  // bytes stay as they were. Where the change could stand at more than one
  // place (a line break deleted beside another), it ends at the caret, as
  // typing leaves it. Returns what the text area then holds, whose text is
  // `text` but where the sheet cannot hold a character typed.
  function edited(sheet, text, caret = text.length) {
    const before = sheet.text;
    const shorter = Math.min(before.length, text.length);
    let alikeFirst = 0;
    while (alikeFirst < shorter && before.charCodeAt(alikeFirst) === text.charCodeAt(alikeFirst)) {
      ++alikeFirst;
    }
    let alikeLast = 0;
    const fromEnd = (string, count) => string.charCodeAt(string.length - 1 - count);
    while (alikeLast < shorter && fromEnd(before, alikeLast) === fromEnd(text, alikeLast)) {
      ++alikeLast;
    }
    let start = alikeFirst;
    let end = alikeLast;
    if (alikeFirst + alikeLast >= shorter) {
      const atCaret = shorter - (text.length - caret);
      start = Math.min(alikeFirst, Math.max(shorter - alikeLast, atCaret, 0));
      end = shorter - start;
    }
    // Neither part alike may end inside a character of two units.
    if (start > 0 && isHighSurrogate(before.charCodeAt(start - 1))) {
      --start;
    }
    if (end > 0 && isLowSurrogate(before.charCodeAt(before.length - end))) {
      --end;
    }
    const from = byteOffset(sheet, start);
    const to = byteOffset(sheet, before.length - end);
    const typed = encode(text.slice(start, text.length - end), sheet);
    const bytes = new Uint8Array(from + typed.length + sheet.bytes.length - to);
    bytes.set(sheet.bytes.subarray(0, from), 0);
    bytes.set(typed, from);
    bytes.set(sheet.bytes.subarray(to), from + typed.length);
    // Read as before, whatever the edit made of the bytes, so that no
    // character the edit left alone changes.
    return fromBytes(bytes, sheet.encoding, sheet.lineEnd);
  }

  exported.encodingOf = encodingOf;
  exported.decode = decode;
  exported.fromBytes = fromBytes;
  exported.edited = edited;
  exported.encode = encode;
  exported.byteOffset = byteOffset;
  exported.textPosition = textPosition;
})();

export const { encodingOf, decode, fromBytes, edited, encode, byteOffset, textPosition } = exported;
