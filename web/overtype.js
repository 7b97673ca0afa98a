// What a key does in the text box where values stand (places.js): no key
// moves a column inside a value's place. There Backspace and Delete put a
// space where the character was, typing overtypes, and a selection typed
// over is replaced within its place, padded with spaces: the value stays
// at the place's first column where it stood there, and is right-aligned
// in it otherwise, as the template writes values. A blank of
// underscores not yet filled in takes what is typed right-aligned, wherever
// the caret stands in it, and typing on at its end moves the value left
// while the place has spaces before it. A value longer than its place takes
// the spaces after it, as the form writes one, as long as one space is left
// before the text that follows, and never another value's place; a key
// that would need more is refused. A line break inside a place is refused
// too. Anywhere else (labels, notes, new lines, the circuit's line), and for
// a paste or a drop of more than one line, editing is ordinary.
//
// planKey answers with null for an ordinary edit, { refused: why } for a
// key that would move a column (why: "noRoom" or "noLineBreak"), or the
// edit: { from, to, insert, caret, place }: the text from `from` to `to`
// replaced by `insert`, the caret after it at `caret`, and the place it
// was made in (null for a selection across places), whose edits are one
// step of undo.

const typing = new Set(["insertText", "insertFromPaste", "insertReplacementText"]);
const lineBreaks = new Set(["insertLineBreak", "insertParagraph"]);

const spaces = (count) => " ".repeat(count);

// A blank not yet filled in: underscores, and spaces.
const unfilled = (inside) => /^[ _]*_[ _]*$/.test(inside);

// The place the caret at `at` types into: the one it stands in, or else
// the one it stands right after.
function placeAt(places, at) {
  return (
    places.find((place) => place.start <= at && at < place.end) ??
    places.find((place) => place.end === at) ??
    null
  );
}

function overlapping(places, from, to) {
  return places.some((place) => place.start < to && from < place.end);
}

// Whether `count` characters may be written from `from` on, past the end of
// `place`: each over a space that is no other value's place, or past the
// line's end, with a space or the line's end after the last.
function roomAfter(text, places, place, from, count) {
  const { lineEnd } = place;
  for (let at = from; at < from + count; ++at) {
    if (at >= lineEnd) {
      return true;
    }
    if (text[at] !== " " || places.some((other) => other.start <= at && at < other.end)) {
      return false;
    }
  }
  const next = from + count;
  return next >= lineEnd || text[next] === " ";
}

// `insert` written over the text from `from` on, in place of as many
// characters (fewer at the line's end, past which it is added).
function written(from, insert, lineEnd, caret, place) {
  return {
    from,
    to: Math.max(from, Math.min(from + insert.length, lineEnd)),
    insert,
    caret,
    place,
  };
}

const noRoom = { refused: "noRoom" };

// `value` as the place's new text, right-aligned in it, or from its first
// column on for one `leftAligned`; a longer one from the place's start on,
// into the spaces after it. `caret` gives the caret's place for the spaces
// put before the value.
function replaceValue(text, places, place, value, caret, leftAligned = false) {
  const width = place.end - place.start;
  if (value.length <= width) {
    const pad = leftAligned ? 0 : width - value.length;
    return {
      from: place.start,
      to: place.end,
      insert: leftAligned ? value.padEnd(width, " ") : value.padStart(width, " "),
      caret: caret(pad),
      place,
    };
  }
  if (!roomAfter(text, places, place, place.end, value.length - width)) {
    return noRoom;
  }
  return written(place.start, value, place.lineEnd, caret(0), place);
}

// Typed with the caret at `at`.
function typeAt(text, places, at, data) {
  const place = placeAt(places, at);
  if (!place) {
    return null;
  }
  const inside = text.slice(place.start, place.end);
  if (unfilled(inside)) {
    return replaceValue(text, places, place, data, (pad) => place.start + pad + data.length);
  }
  if (at === place.end) {
    // Typed on at the value's end: the value moves left while its place
    // has spaces before it, and then takes the spaces after it.
    const room = inside.length - inside.trimStart().length;
    if (data.length <= room) {
      return {
        from: place.start,
        to: place.end,
        insert: inside.slice(data.length) + data,
        caret: at,
        place,
      };
    }
  }
  const beyond = at + data.length - place.end;
  if (
    beyond > 0 &&
    !roomAfter(text, places, place, Math.max(at, place.end), Math.min(beyond, data.length))
  ) {
    return noRoom;
  }
  return written(at, data, place.lineEnd, at + data.length, place);
}

// Typed over the selection from `start` to `end`.
function typeOver(text, places, start, end, data) {
  const place = places.find((one) => one.start <= start && end <= one.end);
  if (place) {
    const inside = text.slice(place.start, place.end);
    const before = inside.slice(0, start - place.start).replace(/^[ _]+/, "");
    const after = inside.slice(end - place.start).replace(/[ _]+$/, "");
    const value = before + data + after;
    // A value written from its blank's first column stays there.
    const leftAligned = place.blank && !/[ _]/.test(inside[0]);
    const caret = (pad) => place.start + pad + before.length + data.length;
    return replaceValue(text, places, place, value, caret, leftAligned);
  }
  if (!overlapping(places, start, end)) {
    return null;
  }
  // Across places and the text between them: the selection becomes spaces,
  // the text typed over its start.
  if (data.length > end - start) {
    return noRoom;
  }
  return {
    from: start,
    to: end,
    insert: data.padEnd(end - start, " "),
    caret: start + data.length,
    place: null,
  };
}

// Where a deletion of a word or a line that begins at the caret `at` ends
// in `place`: back to the word's start, or on to its end.
function wordBack(text, place, at, wholeLine) {
  let from = at;
  if (wholeLine) {
    return place.start;
  }
  while (from > place.start && text[from - 1] === " ") {
    --from;
  }
  while (from > place.start && text[from - 1] !== " ") {
    --from;
  }
  return from;
}

function wordOn(text, place, at, wholeLine) {
  let to = at;
  if (wholeLine) {
    return place.end;
  }
  while (to < place.end && text[to] === " ") {
    ++to;
  }
  while (to < place.end && text[to] !== " ") {
    ++to;
  }
  return to;
}

function deleteIn(text, places, inputType, start, end) {
  if (start !== end) {
    if (!overlapping(places, start, end)) {
      return null;
    }
    const place = places.find((one) => one.start <= start && end <= one.end) ?? null;
    return { from: start, to: end, insert: spaces(end - start), caret: start, place };
  }
  const wholeLine = /Line/.test(inputType);
  if (/Backward/.test(inputType)) {
    const place = places.find((one) => one.start < start && start <= one.end);
    if (!place) {
      return null;
    }
    const from =
      inputType === "deleteContentBackward" ? start - 1 : wordBack(text, place, start, wholeLine);
    return { from, to: start, insert: spaces(start - from), caret: from, place };
  }
  const place = places.find((one) => one.start <= start && start < one.end);
  if (!place) {
    return null;
  }
  // Delete clears the character after the caret, and the caret passes it,
  // so that Delete again clears the next one.
  const to =
    inputType === "deleteContentForward" ? start + 1 : wordOn(text, place, start, wholeLine);
  return { from: start, to, insert: spaces(to - start), caret: to, place };
}

// What the key `inputType` (with `data`, as a beforeinput event gives them)
// does to `text`, whose selection runs from `start` to `end` and whose
// values stand at `places`; see the top of this file.
export function planKey(text, places, { inputType, data, start, end }) {
  const selected = text.slice(start, end);
  if (lineBreaks.has(inputType)) {
    const inside =
      start === end
        ? places.some((place) => place.start <= start && start < place.end)
        : overlapping(places, start, end);
    return inside ? { refused: "noLineBreak" } : null;
  }
  if (selected.includes("\n")) {
    return null;
  }
  if (typing.has(inputType)) {
    if (!data || /[\r\n]/.test(data)) {
      return null;
    }
    return start === end
      ? typeAt(text, places, start, data)
      : typeOver(text, places, start, end, data);
  }
  if (inputType.startsWith("delete")) {
    return deleteIn(text, places, inputType, start, end);
  }
  return null;
}
