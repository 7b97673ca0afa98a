// Where each value stands in the text box's text: its place, which no key
// may move a column of. A value's place is its blank in the template (the
// module's column and width for it, on the line the converter reads its item
// from), where the line holds there nothing but the value, spaces and
// underscores; on a line laid out otherwise ("13,17,21" for the gears), it
// is the value's text as written. A value written longer than its blank
// takes the spaces after it, and its place with them. The circuit, whose
// name is found anywhere on its line, has no place: its line is edited as
// any other text.
import { textPosition } from "./sheet_text.js";

const space = 0x20;
const underscore = 0x5f;

function isNumberByte(byte) {
  return (byte >= 0x30 && byte <= 0x39) || byte === 0x2e || byte === 0x2b || byte === 0x2d;
}

// The physical line that holds byte `offset`: where it begins, and where it
// ends before its line end.
function physicalLine(bytes, offset) {
  let start = Math.min(offset, bytes.length);
  while (start > 0 && bytes[start - 1] !== 10) {
    --start;
  }
  let end = bytes.indexOf(10, start);
  end = end < 0 ? bytes.length : end;
  if (end > start && bytes[end - 1] === 13) {
    --end;
  }
  return { start, end };
}

// The bytes from `from` on that are the text `written` (the check's, in
// which a character nobody sees is named, not written): as many as agree.
function agreeing(bytes, from, end, written) {
  let count = 0;
  while (
    count < written.length &&
    from + count < end &&
    bytes[from + count] === written.charCodeAt(count)
  ) {
    ++count;
  }
  return count;
}

// The value's own text on its line, { from, to } in bytes: what was read,
// or for a value that cannot be read the text where the read failed; null
// for a value not read.
function ownText(bytes, line, value) {
  if (value.state === "unreached" || !value.written) {
    return null;
  }
  const from = line.start + value.column;
  const count = agreeing(bytes, from, line.end, value.written);
  const read = value.state === "held" || value.state === "marked";
  // A value read is its whole text, or none: a part would not be its own.
  if (count === 0 || (read && count !== value.written.length)) {
    return null;
  }
  return { from, to: from + count };
}

// The place of one value, { from, to } in bytes, or null.
function placeOf(bytes, line, described, value) {
  const blank = {
    from: line.start + described.column,
    to: line.start + described.column + described.width,
  };
  const own = ownText(bytes, line, value);
  const isOwn = (at) => own !== null && at >= own.from && at < own.to;
  let clean = true;
  for (let at = blank.from; at < Math.min(blank.to, line.end) && clean; ++at) {
    const byte = bytes[at];
    // A value not read yet may still be written in its blank.
    const maybeValue = value.state === "unreached" && isNumberByte(byte);
    clean = byte === space || byte === underscore || isOwn(at) || maybeValue;
  }
  const read = own !== null && (value.state === "held" || value.state === "marked");
  if (!clean) {
    return read ? { ...own, blank: false } : null;
  }
  const from = read ? Math.min(blank.from, own.from) : blank.from;
  const to = Math.min(read ? Math.max(blank.to, own.to) : blank.to, line.end);
  return from < to ? { from, to, blank: true } : null;
}

// Every value's place in the text box's sheet `box`, by the conversion
// `answer` of the same bytes and the module's `items`: [{ start, end,
// blank (whether it is the value's blank, rather than its text as written
// on a line laid out otherwise), lineEnd, itemIndex, valueIndex }],
// positions in the box's text, in the
// text's order, none overlapping another. A place that holds a character
// of more than one byte is left out: there the text's positions are not
// the converter's columns.
export function valuePlaces(items, answer, box) {
  const { check } = answer;
  if (!check) {
    return [];
  }
  const { bytes } = box;
  const found = [];
  items.forEach((item, itemIndex) => {
    const read = answer.lines[item.step];
    const before = answer.lines[item.step - 1];
    // A line the walk took again, the sheet having ended, is another
    // item's; a label never found has no line.
    if (item.searched || !read || read[1] === 0 || (before && before[0] === read[0])) {
      return;
    }
    const line = physicalLine(bytes, read[0]);
    item.values.forEach((described, valueIndex) => {
      const place = placeOf(bytes, line, described, check.items[itemIndex].values[valueIndex]);
      if (place) {
        found.push({ ...place, lineEnd: line.end, itemIndex, valueIndex });
      }
    });
  });
  found.sort((one, other) => one.from - other.from);
  const places = [];
  for (const place of found) {
    const start = textPosition(box, place.from);
    const end = textPosition(box, place.to);
    const overlaps = places.length > 0 && places.at(-1).end > start;
    if (end - start === place.to - place.from && !overlaps) {
      places.push({
        start,
        end,
        blank: place.blank,
        lineEnd: textPosition(box, place.lineEnd),
        itemIndex: place.itemIndex,
        valueIndex: place.valueIndex,
      });
    }
  }
  return places;
}

// The text of the place of value `valueIndex` of item `itemIndex` in `text`,
// without the spaces around it; "" for a blank not filled in, and null for
// a value with no place.
export function placeText(places, text, itemIndex, valueIndex) {
  const place = places.find((one) => one.itemIndex === itemIndex && one.valueIndex === valueIndex);
  if (!place) {
    return null;
  }
  const written = text.slice(place.start, place.end).trim();
  return /^_*$/.test(written) ? "" : written;
}
