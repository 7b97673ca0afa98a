// The column ruler over the text box and over the sheet as read: two rows
// that count a sheet's columns from 0, as the template's do, the columns
// the converter reads lit and the one a failed conversion found no value at
// standing out.
import { element } from "./dom.js";

// `columns`: { read: the columns the converter reads at, missing: the
// column that stands out, or -1 }.
export function rulerRows(columns, width) {
  const tens = element("span", "text tens");
  const units = element("span", "text units");
  for (let column = 0; column < width; ++column) {
    tens.append(column % 10 === 0 && column > 0 ? String((column / 10) % 10) : " ");
    const digit = element("span", "", String(column % 10));
    if (column === columns.missing) {
      digit.className = "missing";
    } else if (columns.read.includes(column)) {
      digit.className = "read";
    }
    units.append(digit);
  }
  return [tens, element("br"), units];
}
