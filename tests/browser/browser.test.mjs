// The built page in a real browser: sheets uploaded, dropped, pasted and
// typed, the setup file downloaded and compared byte for byte with the
// command line's, each message and the line it marks, offline use, the
// keyboard and a phone-sized screen.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";

import {
  checkNatively,
  checkSummaryNatively,
  convertNatively,
  decodeNatively,
  markedValues,
} from "./converters.mjs";
import { converting, download, openPage, serve, servedPage, upload } from "./harness.mjs";
import {
  changedSetup,
  cleanSheet,
  convertingSheets,
  examplesDir,
  exampleSheet,
  failingSheets,
  latin1Sheet,
  markedSheet,
  oneWarningSheet,
  unseenSheet,
} from "./sheets.mjs";

// A page that never gets where a test waits fails the test instead of
// hanging the run.
const bounded = { timeout: 60_000 };

const served = servedPage();

async function shownMessage(page) {
  return (await page.locator("#message").isVisible()) ? page.locator("#message").textContent() : "";
}

// The ids of the sheet lines marked with `kind`.
function markedLines(page, kind) {
  return page.locator(`#sheet-view .${kind}`).evaluateAll((lines) => lines.map((line) => line.id));
}

test("an uploaded sheet gives the command line's setup file", bounded, async () => {
  const { context, page, problems } = await served.open();
  for (const given of convertingSheets) {
    const native = convertNatively(given.sheet, "belgium.txt");
    const started = Date.now();
    await upload(page, given.sheet, "belgium.txt");
    const shownAfter = Date.now() - started;
    if (given.sheet === exampleSheet) {
      // Printed, not asserted: the first conversion after the page has
      // loaded, as the page measures it, and once more.
      const first = await page.locator("#timing").textContent();
      await upload(page, given.sheet, "belgium.txt");
      const again = await page.locator("#timing").textContent();
      console.log(
        `example sheet, first after load: ${first} Again: ${again} ` +
          `(upload to result shown, first: ${shownAfter} ms)`,
      );
    }
    assert.equal(await page.getAttribute("body", "data-state"), "converted", given.name);
    assert.equal(await shownMessage(page), "");
    const file = await download(page, "#download");
    assert.equal(file.name, native.setupName);
    assert.deepEqual(file.bytes, native.file, given.name);
    // A long sheet is shown around the lines read, not in full.
    const leftOut = await page.locator("#sheet-view .left-out").count();
    assert.equal(leftOut > 0, given.sheet.length > 1_000_000, given.name);
    // Nor is it put in the text area to edit, which says so.
    const inBox = (await page.inputValue("#paste")) !== "";
    assert.equal(inBox, leftOut === 0, given.name);
    assert.equal(await page.locator("#paste-note").isVisible(), !inBox, given.name);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("a failing sheet shows the command line's message and marks its line", bounded, async () => {
  const { context, page, problems } = await served.open();
  // A conversion before each failure: what it said must not stay.
  await upload(page, exampleSheet, "belgium.txt");
  assert.equal(await page.locator("#timing").isVisible(), true);
  for (const failing of failingSheets) {
    const sheetName = failing.sheetName ?? "lap.txt";
    await upload(page, failing.sheet, sheetName);
    const native = convertNatively(failing.sheet, sheetName);
    assert.equal(await shownMessage(page), native.message.replace(/\n$/, ""), failing.name);
    assert.deepEqual(
      await markedLines(page, "failed"),
      failing.line === null ? [] : [`line-${failing.line}`],
      failing.name,
    );
    assert.equal(await page.locator("#download").isVisible(), false, failing.name);
    assert.equal(await page.locator("#timing").isVisible(), false, failing.name);
    // A value that cannot be read is listed so, on the line the message
    // comes from.
    if (failing.message.startsWith("Error: Unable to obtain")) {
      const row = page.locator("#listing tbody tr.unreadable").first();
      const lineButton = row.locator("td").first().locator("button");
      assert.equal(await lineButton.textContent(), String(failing.line), failing.name);
      const reason = row.locator(".value.unreadable .finding-text.error");
      assert.equal(await reason.isVisible(), true, failing.name);
    }
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// What the page shows of its check: the findings at the top of the result
// ([severity, item, text, place]) and the count after them, each value of
// the listing with its mark and what it says of the value, and the sheet's
// lines marked as failed and as marked.
function shownCheck(page) {
  return page.evaluate(() => {
    const texts = (within, selector) =>
      [...within.querySelectorAll(selector)].map((part) => part.textContent);
    const ids = (kind) => [...document.querySelectorAll(`#sheet-view .${kind}`)].map((l) => l.id);
    return {
      findings: [...document.querySelectorAll("#findings li")].map((finding) => [
        finding.querySelector(".severity").textContent,
        finding.querySelector(".finding-item")?.textContent ?? null,
        finding.querySelector(".finding-text").textContent,
        finding.querySelector("button").textContent,
      ]),
      more: document.getElementById("more-findings").textContent,
      values: [...document.querySelectorAll("#listing tbody tr")].flatMap((row) =>
        [...row.querySelectorAll(".value")].map((value) => ({
          item: row.querySelector("th").textContent,
          line: row.cells[1].querySelector("button")?.textContent ?? null,
          label: value.querySelector(".label")?.textContent ?? "",
          mark: value.querySelector(".mark")?.textContent ?? "",
          said: texts(value, ".finding-text"),
          pointer: value.querySelector(".unread button")?.textContent ?? null,
        })),
      ),
      failedLines: ids("failed"),
      markedLines: ids("marked"),
    };
  });
}

// The same, as the page would show the document `vardle --check --json`
// prints; `messageLine` is the line the message comes from, or null.
function expectedCheck(check, messageLine) {
  const lineOf = (severity) =>
    check.findings.flatMap((found) => (found.severity === severity ? [found.span.line] : []));
  const failed = new Set(lineOf("error"));
  if (messageLine !== null) {
    failed.add(messageLine);
  }
  const marked = new Set(lineOf("warning").filter((line) => !failed.has(line)));
  const sorted = (lines) => [...lines].sort((a, b) => a - b).map((line) => `line-${line}`);
  const more = check.findings.length - 5;
  return {
    findings: check.findings
      .slice(0, 5)
      .map(({ severity, item, text, place }) => [severity, item, text, place]),
    more: more > 0 ? `and ${more} more` : "",
    values: check.items.flatMap((item) =>
      item.values.map((value) => {
        // A value not reached points to what stopped it, and does not say it again.
        const unreached = value.state === "unreached";
        return {
          item: item.name,
          line: item.line === null ? null : String(item.line),
          label: value.label,
          mark: value.mark,
          said: unreached ? [] : value.findings.map((index) => check.findings[index].text),
          pointer: unreached ? check.findings[value.findings[0]].place : null,
        };
      }),
    ),
    failedLines: sorted(failed),
    markedLines: sorted(marked),
  };
}

test("the page shows the check vardle --check --json gives, findings first", bounded, async () => {
  const { context, page, problems } = await served.open();
  const sheets = [
    ...convertingSheets.map(({ name, sheet }) => ({ name, sheet, line: null })),
    { name: "characters a line does not show", sheet: unseenSheet, line: null },
    { name: "a sheet with one warning", sheet: oneWarningSheet, line: null },
    ...failingSheets.filter((failing) => !failing.sheetName),
  ];
  for (const { name, sheet, line } of sheets) {
    await upload(page, sheet, "belgium.txt");
    const { check } = checkNatively(sheet, "belgium.txt");
    const shown = await shownCheck(page);
    const expected = expectedCheck(check, line);
    // Sorted as the page's line ids are: by their text.
    shown.failedLines.sort((a, b) => a.localeCompare(b, "en", { numeric: true }));
    shown.markedLines.sort((a, b) => a.localeCompare(b, "en", { numeric: true }));
    assert.deepEqual(shown, expected, name);
  }
  const marked = convertingSheets.find((sheet) => sheet.name.includes("cannot hold"));
  await upload(page, marked.sheet, "belgium.txt");
  // The item's line button shows that line.
  await page.locator("#listing tbody tr", { hasText: "Rear Ride Height" }).locator("button").click();
  assert.deepEqual(await markedLines(page, "lit"), ["line-23"]);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the listing names the characters a line does not show", bounded, async () => {
  const { context, page } = await served.open();
  await upload(page, unseenSheet, "belgium.txt");
  const texts = await page.locator("#listing tbody .value").allTextContents();
  const raw = texts.filter((text) => /[\t\u00a0]/.test(text));
  assert.deepEqual(raw, []);
  await context.close();
});

test("the status counts the marks as vardle --check counts them", bounded, async () => {
  const { context, page } = await served.open();
  const failing = failingSheets.find((sheet) => sheet.name === "front packer, first column");
  for (const sheet of [cleanSheet, oneWarningSheet, markedSheet, failing.sheet]) {
    await upload(page, sheet, "belgium.txt");
    assert.equal(
      await page.locator("#summary").textContent(),
      checkSummaryNatively(sheet, "belgium.txt"),
    );
  }
  await context.close();
});

// A sheet with one warning, and the same sheet held as written: both under
// the name that says which download is which.
const monaco = "monaco.txt";

test("a sheet with a warning says so first, above the download it offers anyway", bounded, async () => {
  const { check } = checkNatively(oneWarningSheet, monaco);
  assert.equal(check.findings.length, 1);
  const [found] = check.findings;
  for (const [viewport, touch] of [
    [{ width: 1280, height: 800 }, false],
    [{ width: 390, height: 844 }, true],
  ]) {
    const at = `at ${viewport.width}`;
    const { context, page, problems } = await served.open({
      viewport,
      isMobile: touch,
      hasTouch: touch,
    });
    // A sheet held as written finds nothing, and its download is plain.
    await upload(page, cleanSheet, monaco);
    assert.equal(await page.locator("#findings").isVisible(), false, at);
    assert.equal(await page.locator("#download").textContent(), "Download MONACO.CST", at);
    // The first screen the sheet with a warning shows, as the page leaves it.
    await page.evaluate(() => window.scrollTo(0, 0));
    await upload(page, oneWarningSheet, monaco);
    const finding = page.locator("#findings li");
    assert.equal(await finding.count(), 1, at);
    assert.equal(await finding.locator(".finding-item").textContent(), found.item, at);
    assert.equal(await finding.locator(".finding-text").textContent(), found.text, at);
    const link = finding.locator("button");
    assert.equal(await link.textContent(), found.place, at);
    assert.equal(await page.locator("#download").textContent(), "Download MONACO.CST anyway", at);
    const offered = await page.locator("#download").boundingBox();
    for (const [what, box] of [
      ["the item", await finding.locator(".finding-item").boundingBox()],
      ["the line link", await link.boundingBox()],
    ]) {
      const seen = `${what} ${at}: ${JSON.stringify(box)}, the download at ${offered.y}`;
      assert.ok(box.y >= 0 && box.y + box.height <= viewport.height, seen);
      assert.ok(box.y + box.height <= offered.y, seen);
    }
    // The link selects the span in the text area and brings it into view,
    // lit in the layer under the text.
    await (touch ? link.tap() : link.click());
    const shown = await page.evaluate(() => {
      const area = document.getElementById("paste");
      const lit = [...document.querySelectorAll("#paste-marks mark.lit")];
      const box = lit[0].getBoundingClientRect();
      const areaBox = area.getBoundingClientRect();
      return {
        focused: document.activeElement.id,
        selected: area.value.slice(area.selectionStart, area.selectionEnd),
        lit: lit.map((run) => run.textContent),
        inTextArea: box.top >= areaBox.top && box.bottom <= areaBox.bottom,
        inView: box.top >= 0 && box.bottom <= window.innerHeight,
      };
    });
    assert.deepEqual(
      shown,
      { focused: "paste", selected: "58,5", lit: ["58,5"], inTextArea: true, inView: true },
      at,
    );
    // The form's field the finding is about is marked, and says it.
    const brake = page.locator("#sheet-form .form-value", { has: page.locator('[aria-label="Brake"]') });
    assert.equal(await brake.getAttribute("data-severity"), "warning", at);
    assert.deepEqual(await brake.locator(".keeps > span").allTextContents(), ["File holds 58", found.text]);
    assert.equal(await page.locator("#sheet-form .form-value[data-severity=warning]").count(), 1);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

// The runs the layer under the text area's text marks: each one's text, its
// weight, and the line and column of the text area it stands under, by the
// text's line height and the ruler's digits, which stand over its columns.
function pasteMarks(page) {
  return page.evaluate(() => {
    const area = document.getElementById("paste");
    const style = getComputedStyle(area);
    const digits = [...document.querySelectorAll("#paste-ruler .units > span")];
    const leftOf = (digit) => digit.getBoundingClientRect().left;
    const width = leftOf(digits[1]) - leftOf(digits[0]);
    const textTop = area.getBoundingClientRect().top + area.clientTop + parseFloat(style.paddingTop);
    const lineHeight = parseFloat(style.lineHeight);
    return [...document.querySelectorAll("#paste-marks mark")].map((run) => {
      const box = run.getBoundingClientRect();
      return {
        text: run.textContent,
        severity: run.className,
        line: Math.round((box.top - textTop + area.scrollTop) / lineHeight) + 1,
        column: digits.findIndex((digit) => Math.abs(leftOf(digit) - box.left) < width / 3),
      };
    });
  });
}

test("the text area underlines each finding where its text stands", bounded, async () => {
  const { context, page, problems } = await served.open({
    viewport: { width: 1280, height: 900 },
  });
  const clean = cleanSheet.toString("latin1");
  const sheets = [
    ["a warning", oneWarningSheet, [{ text: "58,5", severity: "warning", line: 5, column: 56 }]],
    [
      // Two bytes, one character, before it: the text area's column is one less.
      "a character of two bytes before a warning",
      Buffer.from(oneWarningSheet.toString("latin1").replace("31   Brake", "31 \u00e9Brake"), "utf8"),
      [{ text: "58,5", severity: "warning", line: 5, column: 55 }],
    ],
    [
      // The value is looked for past the line's end: marked where it is looked for.
      "a value missing past its line's end",
      Buffer.from(clean.replace(/(Spring rate \(lb\/in\) +1200) +1340/, "$1"), "latin1"),
      [{ text: " ", severity: "error", line: 13, column: 55 }],
    ],
    [
      "three values missing past one line's end",
      Buffer.from(clean.replace(/^Wings:.*$/m, "Wings:"), "latin1"),
      [6, 23, 55].map((column) => ({ text: " ", severity: "error", line: 5, column })),
    ],
    [
      // A label never found: the line that nearly holds it, and the sheet's end.
      "a label not found",
      Buffer.from(clean.replace("Wings:", "wings:"), "latin1"),
      [
        { text: "wings:", severity: "note", line: 5, column: 0 },
        { text: " ", severity: "error", line: 27, column: 0 },
      ],
    ],
  ];
  for (const [name, sheet, marks] of sheets) {
    await upload(page, sheet, "lap.txt");
    assert.deepEqual(await pasteMarks(page), marks, name);
  }
  // Scrolled, the layer moves with the text.
  const long = clean.replace("Tyres:", `${"x".repeat(120)} Tyres:`).replace("Brake bal:   56.5", "Brake bal:   58,5");
  await converting(page, () => page.fill("#paste", `${"\n".repeat(40)}${long}`));
  await page.evaluate(() => {
    const area = document.getElementById("paste");
    area.scrollTop = 300;
    area.scrollLeft = 50;
    area.dispatchEvent(new Event("scroll"));
  });
  const [scrolled] = await pasteMarks(page);
  assert.deepEqual(scrolled, { text: "58,5", severity: "warning", line: 45, column: 56 });
  assert.deepEqual(problems, []);
  await context.close();
});

test("a sheet's bytes are kept as they are, and an edit changes only its own", bounded, async () => {
  const crlf = convertingSheets.find((sheet) => sheet.name.includes("CR LF")).sheet;
  for (const [name, sheet, encoding] of [
    ["a byte-order mark, a tab and a no-break space", unseenSheet, "utf-8"],
    ["a no-break space in Latin-1", latin1Sheet, "latin1"],
    ["CR LF line ends", crlf, "utf-8"],
  ]) {
    // A page of its own for each: Chromium takes no more than ten
    // downloads from a page in a row.
    const { context, page, problems } = await served.open();
    await upload(page, sheet, "belgium.txt");
    // The text area shows each character once, the byte-order mark too.
    const shown = new TextDecoder(encoding, { ignoreBOM: true })
      .decode(sheet)
      .replaceAll("\r\n", "\n");
    assert.equal(await page.inputValue("#paste"), shown, name);
    assert.deepEqual((await download(page, "#download-sheet")).bytes, sheet, name);
    const native = convertNatively(sheet, "belgium.txt").file;
    assert.deepEqual((await download(page, "#download")).bytes, native, name);
    // A wing changed in the text area changes that, and nothing else.
    await converting(page, () => page.fill("#paste", shown.replace("Wings: 14F", "Wings: 20F")));
    const edited = Buffer.from(
      sheet.toString("latin1").replace("Wings: 14F", "Wings: 20F"),
      "latin1",
    );
    assert.deepEqual((await download(page, "#download-sheet")).bytes, edited, name);
    const file = await download(page, "#download");
    assert.deepEqual(file.bytes, convertNatively(edited, "belgium.txt").file, name);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

// The places in the sheet as read of texts after characters a line does not
// show ([line, the text] each): the column of the ruler each text stands
// under, the names of the marks drawn on its line, and whether the line
// shows any of those characters as they are.
function placesShown(page, places) {
  return page.evaluate((wanted) => {
    const view = document.getElementById("sheet-view");
    const digits = [...view.querySelectorAll(".ruler .units > span")];
    return wanted.map(([lineNumber, text]) => {
      const line = document.getElementById(`line-${lineNumber}`).querySelector(".text");
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      while (walker.nextNode() && !walker.currentNode.data.includes(text)) {
        // On to the text node that holds it.
      }
      const range = document.createRange();
      const at = walker.currentNode.data.indexOf(text);
      range.setStart(walker.currentNode, at);
      range.setEnd(walker.currentNode, at + 1);
      const left = range.getBoundingClientRect().left;
      // The ruler's digit nearest it, within a third of a column.
      const leftOf = (digit) => digit.getBoundingClientRect().left;
      const width = leftOf(digits[1]) - leftOf(digits[0]);
      return {
        text,
        column: digits.findIndex((digit) => Math.abs(leftOf(digit) - left) < width / 3),
        unseen: [...line.querySelectorAll(".unseen")].map((mark) => mark.title),
        // eslint-disable-next-line no-control-regex -- the characters it must not show
        raw: /[\x00-\x1f\x7f-\x9f\u00a0\ufeff]/.test(line.textContent),
      };
    });
  }, places);
}

// A line no label is looked for on, in Latin-1, with a control character
// of every kind: one with no name of its own (0x01, 0x7F), a no-break
// space of two bytes and of one, Ctrl-Z, a carriage return inside the line,
// and 0x85, a control character of the one-byte encodings, named by its code.
const controlsSheet = Buffer.from(
  exampleSheet
    .toString("latin1")
    .replace(
      "Driver notes: low downforce, long straights",
      "Driver notes:\x01low\x7fdownforce,\xc2\xa0long\x1astraights\r \xa0\x85end",
    ),
  "latin1",
);

test("the sheet as read draws each value at the column the converter reads it at", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 1280, height: 900 },
  });
  const lineOf = (sheet, part) =>
    sheet.toString("latin1").split("\n").findIndex((line) => line.includes(part)) + 1;
  // Each character is named as the check names it, and counts the columns
  // the converter counts for it: a column a byte.
  const controls = ["<0x01>", "<0x7F>", "<no-break space>", "<Ctrl-Z>", "<carriage return>"];
  const cases = [
    [
      "a byte-order mark, a tab and a no-break space in UTF-8",
      unseenSheet,
      [
        [lineOf(unseenSheet, "Fast bump"), "1", 25, ["<tab>"]],
        [lineOf(unseenSheet, "Spring rate"), "1340", 55, ["<no-break space>"]],
        [1, "Car", 3, ["<byte-order mark>"]],
      ],
    ],
    [
      "control characters in Latin-1",
      controlsSheet,
      [
        [3, "low", 14],
        [3, "long", 30],
        [3, "straights", 35],
        [3, "end", 48],
      ].map((place) => [...place, [...controls, "<no-break space>", "<0x85>"]]),
    ],
  ];
  for (const [name, sheet, places] of cases) {
    await upload(page, sheet, "belgium.txt");
    assert.deepEqual(
      await placesShown(page, places.map(([line, text]) => [line, text])),
      places.map(([, text, column, unseen]) => ({ text, column, unseen, raw: false })),
      name,
    );
  }
  // The text area draws a tab one column wide too; it cannot draw a
  // character of two bytes two columns wide.
  assert.equal(await page.locator("#paste").evaluate((box) => getComputedStyle(box).tabSize), "1");
  await context.close();
});

test("pasted text converts at once, under its circuit's name, which the page says", bounded, async () => {
  const { context, page } = await served.open();
  const text = exampleSheet.toString("latin1");
  await converting(page, () => page.fill("#paste", text));
  assert.equal(await page.inputValue("#sheet-name"), "belgium.txt");
  assert.match(await page.locator("#name-note").textContent(), /circuit/);
  let file = await download(page, "#download");
  const native = convertNatively(Buffer.from(text, "utf8"), "belgium.txt");
  assert.equal(file.name, "BELGIUM.CST");
  assert.deepEqual(file.bytes, native.file);
  // Another circuit, another name, while the person has given none.
  const spain = text.replace("Circuit: Belgium", "Circuit: Spain");
  await converting(page, () => page.fill("#paste", spain));
  file = await download(page, "#download");
  assert.equal(file.name, "SPAIN.CST");
  assert.deepEqual(file.bytes, convertNatively(Buffer.from(spain, "utf8"), "spain.txt").file);

  // A new name gives the setup file's name by the command line's rule; the
  // download takes the file's own name from a path.
  await converting(page, () => page.fill("#sheet-name", "runs/monaco.h01"));
  file = await download(page, "#download");
  assert.equal(file.name, "MONACO.CS1");
  assert.equal(await page.locator("#findings").isVisible(), false);

  // A name without a three-character extension gives a setup name that a
  // note explains, as --check explains it: on no line, so with no link to
  // one, and no line or text marked.
  await converting(page, () => page.fill("#sheet-name", "Monaco GP"));
  file = await download(page, "#download");
  assert.equal(file.name, "MONACOCSP");
  const note = page.locator("#findings li");
  assert.equal(await note.count(), 1);
  assert.equal(
    await note.locator(".finding-text").textContent(),
    checkNatively(exampleSheet, "Monaco GP").check.findings[0].text,
  );
  assert.match(await note.textContent(), /the setup file is MONACOCSP: .* MONACO GP has no/);
  assert.equal(await note.locator("button").count(), 0);
  assert.deepEqual(await markedLines(page, "noted"), []);
  assert.equal(await page.locator("#paste-marks mark").count(), 0);
  await converting(page, () => page.fill("#sheet-name", "runs/monaco.h01"));

  // Typing on converts each time; the name typed stays, whatever the circuit.
  await converting(page, () => page.fill("#paste", text.replace("Circuit: Belgium", "Circuit: Japan")));
  assert.equal(await page.inputValue("#sheet-name"), "runs/monaco.h01");
  await converting(page, () => page.fill("#paste", text.replace("Wings:", "wings:")));
  assert.equal(await shownMessage(page), 'Error: Cannot find "Wings:" field');
  assert.equal(await page.inputValue("#sheet-name"), "runs/monaco.h01");
  await context.close();
});

test("a sheet dropped on the page converts", bounded, async () => {
  const { context, page } = await served.open();
  const transfer = await page.evaluateHandle((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], "spa.txt", { type: "text/plain" }));
    return data;
  }, [...exampleSheet]);
  await converting(page, () => page.dispatchEvent("body", "drop", { dataTransfer: transfer }));
  const file = await download(page, "#download");
  assert.equal(file.name, "SPA.CST");
  assert.deepEqual(file.bytes, convertNatively(exampleSheet, "spa.txt").file);
  await context.close();
});

test("the blank template sheet is offered, and opens in the text area", bounded, async () => {
  const { context, page, problems } = await served.open();
  const template = readFileSync(`${examplesDir}template.txt`);
  const file = await download(page, "#template-download");
  assert.equal(file.name, "template.txt");
  assert.deepEqual(file.bytes, template);
  // Its other link puts it in the text area, and so in the form, and the
  // sheet is offered as it stands.
  await converting(page, () => page.click("#template"));
  assert.equal(await page.inputValue("#paste"), template.toString("latin1"));
  assert.equal(await page.inputValue("#sheet-name"), "template.txt");
  // Its blanks are empty fields, marked as --check marks them.
  const fields = await page
    .locator("#sheet-form .form-value")
    .evaluateAll((all) =>
      all.map((value) => {
        const control = value.querySelector("input, select");
        const mark = value.classList.contains("unreadable") ? "X" : value.classList.contains("marked") ? "!" : " ";
        return [mark, control.getAttribute("aria-label"), control.value];
      }),
    );
  assert.deepEqual(fields.filter(([, , value]) => value !== ""), []);
  assert.deepEqual(
    fields.filter(([mark]) => mark !== " ").map(([mark, name]) => `${mark} ${name}`),
    markedValues(checkNatively(template, "template.txt").check).map(
      ({ state, item, label }) =>
        `${state === "unreadable" ? "X" : "!"} ${label ? `${item} ${label}` : item}`,
    ),
  );
  assert.deepEqual((await download(page, "#download-sheet")).bytes, template);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the page works from the keyboard and fits a phone's screen", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 390, height: 844 },
    isMobile: true,
    hasTouch: true,
  });
  // Tab to the file picker's button; Enter opens the picker. Waiting for the
  // picker starts first: Playwright needs a moment to catch pickers at all.
  const chooserOpened = page.waitForEvent("filechooser");
  let focused = "";
  for (let presses = 0; presses < 5 && focused !== "choose"; ++presses) {
    await page.keyboard.press("Tab");
    focused = await page.evaluate(() => document.activeElement.id);
  }
  assert.equal(focused, "choose");
  const [chooser] = await Promise.all([chooserOpened, page.keyboard.press("Enter")]);
  await converting(page, () =>
    chooser.setFiles({ name: "belgium.txt", mimeType: "text/plain", buffer: exampleSheet }),
  );
  // On to the download link, past the links of the findings above it, and
  // Enter downloads.
  for (let presses = 0; presses < 15 && focused !== "download"; ++presses) {
    await page.keyboard.press("Tab");
    focused = await page.evaluate(() => document.activeElement.id);
  }
  assert.equal(focused, "download");
  const [file] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  assert.equal(file.suggestedFilename(), "BELGIUM.CST");
  const bytes = readFileSync(await file.path());
  const shown = Buffer.from(await page.inputValue("#paste"), "latin1");
  assert.deepEqual(bytes, convertNatively(shown, "belgium.txt").file);
  // Nothing is wider than the screen but the sheet, which scrolls in its box
  // and says so.
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  assert.equal(overflow, 0);
  assert.equal(await page.locator("#scroll-hint").isVisible(), true);
  await context.close();
});

test("once loaded, the page opens and converts with no server", bounded, async () => {
  const ownServer = await serve();
  const { context, page } = await openPage(served.browser, ownServer.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }),
      );
    }
  });
  ownServer.stop();
  await page.reload();
  await page.waitForSelector("body[data-state=ready]");
  await upload(page, exampleSheet, "belgium.txt");
  const file = await download(page, "#download");
  assert.deepEqual(file.bytes, convertNatively(exampleSheet, "belgium.txt").file);
  await context.close();
});

test("a failure names the value missing and the ruler shows its column", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 1280, height: 800 },
  });
  const failing = failingSheets.find((sheet) => sheet.name === "front spring rate, second column");
  await upload(page, failing.sheet, "lap.txt");
  // The error comes first, in the module's words, with its item.
  const first = page.locator("#findings li").first();
  assert.equal(await first.locator(".severity").textContent(), "error");
  assert.equal(await first.locator(".finding-item").textContent(), "Front Spring Rate");
  assert.equal(
    await first.locator(".finding-text").textContent(),
    'the right value must be a number: column 55 holds "xx40"',
  );
  const missing = await page.locator("#sheet-view .ruler .missing").allTextContents();
  assert.deepEqual(missing, ["5"]);
  // The listing shows the value that cannot be read, with what was written
  // there and why; the left value before it was read.
  const row = page.locator("#listing tbody tr", { hasText: "Front Spring Rate" });
  assert.match(await row.getAttribute("class"), /unreadable/);
  const unreadable = row.locator(".value.unreadable");
  assert.equal(await unreadable.locator(".label").textContent(), "right");
  assert.equal(await unreadable.locator(".written").textContent(), "xx40");
  assert.match(await unreadable.locator(".finding-text").textContent(), /column 55/);
  // Every column a conversion starts reading at is highlighted.
  const read = await page
    .locator("#sheet-view .ruler .units > span")
    .evaluateAll((digits) =>
      digits.flatMap((digit, column) => (digit.className ? [column] : [])),
    );
  assert.deepEqual(read, [6, 23, 24, 25, 40, 41, 55]);
  await context.close();
});

test("at 1280 by 800 the result stands beside what is edited, in view and covering none of it", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 1280, height: 800 },
  });
  await upload(page, exampleSheet, "belgium.txt");
  const inView = (box) => box && box.y >= 0 && box.y + box.height <= 800;
  for (const selector of ["#status-text", "#sheet-name", "#download", "#download-sheet"]) {
    const box = await page.locator(selector).boundingBox();
    assert.ok(inView(box), `${selector} at ${JSON.stringify(box)}`);
  }
  // Each field of the form, brought into view to be typed in, is not
  // covered, and the download stays in view beside it.
  for (const field of await page.locator("#sheet-form input, #sheet-form select").all()) {
    await field.focus();
    const seen = await field.evaluate((control) => {
      const box = control.getBoundingClientRect();
      const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      return { uncovered: hit === control, download: document.getElementById("download").getBoundingClientRect().toJSON() };
    });
    assert.ok(seen.uncovered, await field.getAttribute("aria-label"));
    assert.ok(inView(seen.download), JSON.stringify(seen.download));
  }
  // Scrolled down to the listing, the result has scrolled away with the
  // form: nothing stands over the listing.
  const last = page.locator("#listing tbody tr").last();
  await last.scrollIntoViewIfNeeded();
  assert.ok(await last.locator("th").evaluate((cell) => {
    const box = cell.getBoundingClientRect();
    return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2) === cell;
  }));
  await context.close();
});

test("a setup file shows what it holds and its sheet, to edit and download", bounded, async () => {
  const { context, page, problems } = await served.open();
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  await upload(page, setup, "BELGIUM.CST");
  assert.equal(await page.getAttribute("body", "data-state"), "converted");
  // The text area holds the sheet that --decode prints, and the listing
  // what the file holds.
  const decoded = decodeNatively(setup, "BELGIUM.CST");
  assert.equal(decoded.status, 0);
  assert.equal(await page.inputValue("#paste"), decoded.out);
  assert.equal(await page.inputValue("#sheet-name"), "BELGIUM.TXT");
  const circuit = page.locator("#listing tbody tr", { hasText: "Circuit" });
  assert.match(await circuit.textContent(), /Belgium/);
  assert.equal(await page.locator("#listing tbody tr").count(), 20);
  // The same file back, and the sheet itself.
  let file = await download(page, "#download");
  assert.equal(file.name, "BELGIUM.CST");
  assert.deepEqual(file.bytes, setup);
  const sheet = await download(page, "#download-sheet");
  assert.equal(sheet.name, "BELGIUM.TXT");
  assert.equal(sheet.bytes.toString("latin1"), decoded.out);

  // An edit: a wing changed in the text area gives the command line's file
  // for the edited sheet.
  const edited = decoded.out.replace("Wings: 14F/11R", "Wings: 20F/11R");
  await converting(page, () => page.fill("#paste", edited));
  file = await download(page, "#download");
  assert.equal(file.name, "BELGIUM.CST");
  assert.deepEqual(file.bytes, convertNatively(Buffer.from(edited, "latin1"), "belgium.txt").file);
  assert.notDeepEqual(file.bytes, setup);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a setup file no sheet writes whole, or not sound, says so", bounded, async () => {
  const { context, page } = await served.open();
  const setup = Buffer.from(convertNatively(exampleSheet, "belgium.txt").file);
  // A circuit above 15, the checksum made good.
  const odd = changedSetup(setup, [5, 20]);
  await upload(page, odd, "odd.cst");
  const native = decodeNatively(odd, "odd.cst");
  assert.equal(native.status, 2);
  assert.deepEqual(
    await page.locator("#warnings li").allTextContents(),
    native.err.trimEnd().split("\n"),
  );
  // A damaged one: the command line's message; the sheet decoded before
  // stays in the text box, to edit and download, and the page says so.
  const damaged = Buffer.from(setup);
  damaged[60] ^= 1;
  await upload(page, damaged, "damaged.cst");
  const refused = decodeNatively(damaged, "damaged.cst");
  assert.equal(refused.status, 1);
  assert.equal(await shownMessage(page), refused.err.trimEnd());
  assert.equal(
    await page.locator("#status-text").textContent(),
    "damaged.cst is not a sheet or a setup file; the text box still holds odd.txt",
  );
  assert.equal(await page.inputValue("#paste"), native.out);
  assert.equal(await page.locator("#warnings").isVisible(), false);
  const kept = await download(page, "#download");
  assert.deepEqual(kept.bytes, convertNatively(Buffer.from(native.out, "latin1"), "odd.txt").file);
  await context.close();
});

test("the page keeps to its security policy and asks for nothing missing", bounded, async () => {
  const context = await served.browser.newContext();
  const page = await context.newPage();
  const missing = [];
  page.on("response", (response) => {
    if (response.status() >= 400) {
      missing.push(response.url());
    }
  });
  await page.addInitScript(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (event) =>
      window.violations.push(`${event.violatedDirective} ${event.blockedURI}`),
    );
  });
  await page.goto(served.server.url);
  await page.waitForSelector("body[data-state=ready]");
  await upload(page, exampleSheet, "belgium.txt");
  const file = await download(page, "#download");
  assert.deepEqual(file.bytes, convertNatively(exampleSheet, "belgium.txt").file);
  const policy = await page.getAttribute("meta[http-equiv=Content-Security-Policy]", "content");
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
  assert.deepEqual(await page.evaluate(() => window.violations), []);
  assert.deepEqual(missing, []);
  await context.close();
});

// The module takes no WebAssembly SIMD, and the page asks the browser for
// nothing beyond WebAssembly.
test("a browser that validates no SIMD still loads the page and converts", bounded, async () => {
  const context = await served.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.addInitScript(() => {
    WebAssembly.validate = () => false;
  });
  await page.goto(served.server.url);
  await page.waitForSelector("body[data-state=ready]");
  await upload(page, exampleSheet, "belgium.txt");
  assert.deepEqual((await download(page, "#download")).bytes, convertNatively(exampleSheet, "belgium.txt").file);
  await context.close();
});

test("a setup file downloads under its own name, whatever its name", bounded, async () => {
  const { context, page } = await served.open();
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  for (const [name, sheetName, setupName] of [
    ["MONACO.CS1", "MONACO.TX1", "MONACO.CS1"],
    ["lap.cst", "lap.txt", "LAP.CST"],
  ]) {
    await upload(page, setup, name);
    assert.equal(await page.inputValue("#sheet-name"), sheetName);
    const file = await download(page, "#download");
    assert.equal(file.name, setupName);
    assert.deepEqual(file.bytes, setup);
    assert.equal((await download(page, "#download-sheet")).name, sheetName);
  }
  await context.close();
});

test("a file named as its own setup file that holds none hears why", bounded, async () => {
  const { context, page } = await served.open();
  const unsigned = Buffer.from(convertNatively(exampleSheet, "belgium.txt").file);
  unsigned[0] = 0;
  for (const [bytes, name] of [
    [Buffer.alloc(0), "lap.cst"],
    [unsigned, "LAP.CST"],
    [Buffer.from("best lap 1:41.2\n"), "spa.cs1"],
  ]) {
    await upload(page, bytes, name);
    const native = decodeNatively(bytes, name);
    assert.equal(native.status, 1);
    assert.equal(await shownMessage(page), native.err.trimEnd(), name);
    assert.equal(await page.locator("#panes").isVisible(), false, name);
    assert.equal(await page.locator("#download").isVisible(), false, name);
  }
  await context.close();
});

// A sheet under a setup file's name is refused for the name, as the command
// line refuses it, and checked all the same, with a note on its name; one
// whose name gives no setup file's is not checked, as --check prints
// nothing for it.
test("a sheet under a name refused says why, and is checked where --check checks it", bounded, async () => {
  const { context, page } = await served.open();
  // Checked under a name it takes first, so that what is found shows.
  await upload(page, oneWarningSheet, "monaco.txt");
  assert.equal(await page.locator("#findings").isVisible(), true);

  await upload(page, oneWarningSheet, "lap.cst");
  assert.equal(await shownMessage(page), "Error: Setup file LAP.CST would replace the sheet");
  const { check } = checkNatively(oneWarningSheet, "lap.cst");
  assert.equal(check.converts, false);
  const findings = page.locator("#findings li");
  assert.deepEqual(
    await findings.locator(".finding-text").allTextContents(),
    check.findings.map((found) => found.text),
  );
  const note = findings.filter({ hasText: "named as its own setup file" });
  assert.equal(await note.locator(".severity").textContent(), "note");
  assert.equal(await note.locator("button").count(), 0);
  assert.equal(await page.locator("#listing-pane").isVisible(), true);
  assert.equal(await page.locator("#download").isVisible(), false);
  // The failure is the name's: no line of the sheet is marked for it.
  assert.equal(await page.locator("#sheet-view .failed").count(), 0);

  await upload(page, oneWarningSheet, "ab");
  assert.equal(checkNatively(oneWarningSheet, "ab").check, null);
  assert.equal(await shownMessage(page), "Error: Cannot make a setup file name from AB");
  for (const selector of ["#findings", "#summary", "#listing-pane"]) {
    assert.equal(await page.locator(selector).isVisible(), false, selector);
  }
  assert.equal(await page.locator("#sheet-view .marked, #sheet-view .failed").count(), 0);
  assert.equal(await page.locator("#paste-marks mark").count(), 0);
  await context.close();
});

test("a file chosen while the converter loads is taken once it has", bounded, async () => {
  const context = await served.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  let letModuleLoad;
  const held = new Promise((resolve) => {
    letModuleLoad = resolve;
  });
  await page.route("**/vardle.wasm", async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(served.server.url);
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  await page.setInputFiles("#file-input", { name: "SPA.CST", buffer: setup });
  await page.waitForFunction(() => /SPA\.CST/.test(document.getElementById("status-text").textContent));
  assert.equal(await page.getAttribute("body", "data-state"), null);
  letModuleLoad();
  await page.waitForSelector("body[data-state=converted]");
  assert.equal(await page.inputValue("#paste"), decodeNatively(setup, "SPA.CST").out);
  const file = await download(page, "#download");
  assert.equal(file.name, "SPA.CST");
  assert.deepEqual(file.bytes, setup);
  await context.close();
});

test("a sheet opened goes into a text area that keeps its columns", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 1280, height: 900 },
  });
  // The ruler is there before any sheet is.
  assert.match(await page.locator("#paste-ruler .units").textContent(), /^01234567890123/);
  await upload(page, exampleSheet, "belgium.txt");
  assert.equal(await page.inputValue("#paste"), exampleSheet.toString("latin1"));
  const box = await page.evaluate(() => {
    const paste = document.getElementById("paste");
    const style = getComputedStyle(paste);
    const digits = [...document.querySelectorAll("#paste-ruler .units > span")];
    const left = (column) => digits[column].getBoundingClientRect().left;
    const ruler = document.getElementById("paste-ruler").getBoundingClientRect();
    const shown = paste.getBoundingClientRect();
    return {
      wrap: paste.getAttribute("wrap"),
      font: style.fontFamily,
      rulerFont: getComputedStyle(digits[0]).font,
      pasteFont: style.font,
      lines: paste.clientHeight / parseFloat(style.lineHeight),
      textLeft: shown.left + paste.clientLeft + parseFloat(style.paddingLeft),
      columnWidth: (left(40) - left(0)) / 40,
      firstDigit: left(0),
      rulerAbove: shown.top - ruler.bottom,
      tens: document.querySelector("#paste-ruler .tens").textContent.slice(0, 31),
      units: document.querySelector("#paste-ruler .units").textContent.slice(0, 12),
    };
  });
  assert.equal(box.wrap, "off");
  assert.match(box.font, /monospace/);
  assert.equal(box.rulerFont, box.pasteFont);
  assert.ok(box.lines >= 29, `${box.lines} lines`);
  // The ruler's digits stand over the text's columns, right above it.
  assert.ok(Math.abs(box.firstDigit - box.textLeft) < 0.5, JSON.stringify(box));
  assert.ok(box.rulerAbove >= 0 && box.rulerAbove < 2, JSON.stringify(box));
  assert.equal(box.tens, "          1         2         3");
  assert.equal(box.units, "012345678901");
  // The same columns are marked as over the sheet as read.
  const marked = (selector) =>
    page
      .locator(selector)
      .evaluateAll((digits) => digits.flatMap((digit, column) => (digit.className ? [column] : [])));
  assert.deepEqual(
    await marked("#paste-ruler .units > span"),
    await marked("#sheet-view .ruler .units > span"),
  );
  // A line longer than the box scrolls it sideways, and the ruler with it.
  const long = exampleSheet.toString("latin1").replace("Tyres:", `${"x".repeat(120)} Tyres:`);
  await converting(page, () => page.fill("#paste", long));
  const scrolled = await page.evaluate(() => {
    const paste = document.getElementById("paste");
    paste.scrollLeft = 200;
    paste.dispatchEvent(new Event("scroll"));
    return [paste.scrollLeft, document.getElementById("paste-ruler").scrollLeft];
  });
  assert.ok(scrolled[0] > 0);
  assert.equal(scrolled[1], scrolled[0]);
  // An edit there is an edit of the sheet opened, under its name.
  const edited = exampleSheet.toString("latin1").replace("Wings: 14F/11R", "Wings: 20F/11R");
  await converting(page, () => page.fill("#paste", edited));
  assert.equal(await page.inputValue("#sheet-name"), "belgium.txt");
  const file = await download(page, "#download");
  assert.equal(file.name, "BELGIUM.CST");
  assert.deepEqual(file.bytes, convertNatively(Buffer.from(edited, "latin1"), "belgium.txt").file);
  await context.close();
});

test("the listing gives what a value means first, and the byte after", bounded, async () => {
  const { context, page } = await served.open();
  await upload(page, markedSheet, "belgium.txt");
  // Headed, and each part of a value named, by --check's table headings.
  assert.deepEqual(await page.locator("#listing thead th").allTextContents(), [
    "Item",
    "Line",
    "Value",
  ]);
  const { check } = checkNatively(markedSheet, "belgium.txt");
  const column = (item, value = 0) =>
    `Column ${check.items.find(({ name }) => name === item).values[value].column}`;
  // Each value's label, meaning, stored byte, text as written and column,
  // in the order shown.
  const shown = (item) =>
    page
      .locator("#listing tbody tr", { hasText: item })
      .locator(".value")
      .evaluateAll((values) =>
        values.map((value) =>
          [...value.querySelectorAll(".label, .means, .stored, .as-written, .column")].map(
            (part) => part.textContent,
          ),
        ),
      );
  // The circuit's byte is its index; the brake is held in eighths above 50,
  // a spring rate in tens, and 1349 as 1340; a wing is held as it reads.
  assert.deepEqual(await shown("Circuit"), [["Belgium", "Byte 10", column("Circuit")]]);
  assert.deepEqual(await shown("Brake"), [["56.5", "Byte 52", column("Brake")]]);
  assert.deepEqual(await shown("Front Spring Rate"), [
    ["left", "1200", "Byte 120", column("Front Spring Rate")],
    ["right", "1340", "Byte 134", "As written 1349", column("Front Spring Rate", 1)],
  ]);
  assert.deepEqual(await shown("Wings"), [
    ["front", "14", column("Wings")],
    ["rear", "11", column("Wings", 1)],
  ]);
  await context.close();
});

test("a failing edit shows its line in the sheet's box, not by moving the page", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 1280, height: 600 },
  });
  await upload(page, exampleSheet, "belgium.txt");
  // Typing in the text area, scrolled to show it.
  await page.focus("#paste");
  await page.locator("#paste").scrollIntoViewIfNeeded();
  const typingAt = await page.evaluate(() => window.scrollY);
  const failing = failingSheets.find((sheet) => sheet.name === "rear ride height, second column");
  await converting(page, () => page.fill("#paste", failing.sheet.toString("latin1")));
  assert.equal(await page.getAttribute("body", "data-state"), "failed");
  const seen = await page.evaluate(([id, scrolledTo]) => {
    const view = document.getElementById("sheet-view").getBoundingClientRect();
    const line = document.getElementById(id).getBoundingClientRect();
    return {
      pageScrolled: window.scrollY - scrolledTo,
      boxScrolled: document.getElementById("sheet-view").scrollTop,
      inBox: line.top >= view.top && line.bottom <= view.bottom,
    };
  }, [`line-${failing.line}`, typingAt]);
  assert.deepEqual({ ...seen, boxScrolled: seen.boxScrolled > 0 }, {
    pageScrolled: 0,
    boxScrolled: true,
    inBox: true,
  });
  await context.close();
});

test("a setup file no sheet writes whole says where the download differs", bounded, async () => {
  const { context, page } = await served.open();
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  // A circuit above 15 and a rear anti-roll index above 10.
  const odd = changedSetup(setup, [5, 20], [76, 11]);
  await upload(page, odd, "odd.cst");
  assert.equal(
    await page.locator("#differs").textContent(),
    "The download, ODD.CST, will differ from odd.cst at byte 5 and bytes 76-77, and so in its " +
      "checksum: no sheet can write what the file holds there, and the sheet gives the nearest " +
      "it can:",
  );
  const file = await download(page, "#download");
  const differing = [...file.bytes].flatMap((byte, at) => (byte === odd[at] ? [] : [at]));
  assert.deepEqual(differing.filter((at) => at < 80), [5, 76]);
  // An edit is a sheet of its own; a file every sheet writes whole differs
  // nowhere.
  const sheet = await page.inputValue("#paste");
  await converting(page, () => page.fill("#paste", `${sheet}\n`));
  assert.equal(await page.locator("#differs").isVisible(), false);
  await upload(page, setup, "belgium.cst");
  assert.equal(await page.locator("#differs").isVisible(), false);
  // A rear wing of -3, which the check marks, is warned of; the download
  // holds it as the file does.
  const negativeWing = changedSetup(setup, [33, 253]);
  await upload(page, negativeWing, "wing.cst");
  assert.deepEqual(
    await page.locator("#warnings li").allTextContents(),
    decodeNatively(negativeWing, "wing.cst").err.trimEnd().split("\n"),
  );
  assert.equal(await page.locator("#differs").isVisible(), false);
  assert.deepEqual((await download(page, "#download")).bytes, negativeWing);
  await context.close();
});

test("nothing the page shows sends its reader to a manual", bounded, async () => {
  const { context, page } = await served.open();
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  await upload(page, setup, "BELGIUM.CST");
  const sheet = await page.inputValue("#paste");
  // The read-back sheet lists the circuits' names itself.
  assert.match(sheet, /Brazil, Pacific, San Marino, Monaco, Spain, Canada,\n/);
  const template = (await download(page, "#template-download")).bytes.toString("latin1");
  for (const [where, text] of [
    ["the page", await page.locator("body").innerText()],
    ["the read-back sheet", sheet],
    ["the template", template],
  ]) {
    assert.doesNotMatch(text, /\bman\s+vardle\b|manual/i, where);
  }
  await context.close();
});

// axe-core's checks, run in the page; its script is put in as the page's
// policy would not let it be.
const axeScript = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

test("axe-core finds nothing wrong, the sheet's box scrolled by keyboard", bounded, async () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const failing = failingSheets.find((sheet) => sheet.name === "front spring rate, second column");
  for (const viewport of [
    { width: 1280, height: 800 },
    { width: 390, height: 844 },
  ]) {
    const { context, page } = await served.open({ viewport, bypassCSP: true });
    await page.addScriptTag({ content: axeScript });
    for (const [bytes, name] of [
      [exampleSheet, "belgium.txt"],
      [failing.sheet, "lap.txt"],
      [changedSetup(setup, [5, 20]), "odd.cst"],
    ]) {
      await upload(page, bytes, name);
      const { violations } = await page.evaluate(() => axe.run());
      assert.deepEqual(
        violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(", ")}`),
        [],
        `${name} at ${viewport.width}`,
      );
    }
    if (viewport.width < 400) {
      // The sheet is wider than a phone: its box takes the focus and the
      // arrow keys scroll it.
      await page.focus("#sheet-view");
      assert.equal(await page.evaluate(() => document.activeElement.id), "sheet-view");
      for (let press = 0; press < 5; ++press) {
        await page.keyboard.press("ArrowRight");
      }
      // It scrolls smoothly: wait for it to move.
      await page.waitForFunction(() => document.getElementById("sheet-view").scrollLeft > 0);
    }
    await context.close();
  }
});

test("the status names where the sheet came from, and an edit of it", bounded, async () => {
  const { context, page } = await served.open();
  // Its first sentence: the example sheet's marks follow.
  const status = async () =>
    (await page.locator("#status-text").textContent()).replace(/ is ready\..*/, " is ready.");
  const edit = (text) =>
    converting(page, () => page.fill("#paste", text.replace("14F/11R", "15F/11R")));
  const setupFile = convertNatively(exampleSheet, "belgium.txt").file;
  // Typed into the empty text area first: after that, text typed there is
  // an edit of the sheet it holds.
  for (const [given, shown, edited] of [
    [
      () => converting(page, () => page.fill("#paste", exampleSheet.toString("latin1"))),
      "The pasted text",
      "The pasted text",
    ],
    [() => upload(page, exampleSheet, "belgium.txt"), "belgium.txt", "The edited sheet"],
    [
      () => upload(page, setupFile, "BELGIUM.CST"),
      "The sheet decoded from BELGIUM.CST",
      "The edited sheet",
    ],
  ]) {
    await given();
    // Pasted text is named after its circuit.
    const setupName = "BELGIUM.CST";
    assert.equal(await status(), `${shown} converted: ${setupName} is ready.`);
    await edit(await page.inputValue("#paste"));
    assert.equal(await status(), `${edited} converted: ${setupName} is ready.`, shown);
  }
  await context.close();
});

test("the live region says the outcome, not the time of every keystroke", bounded, async () => {
  const { context, page } = await served.open();
  const text = exampleSheet.toString("latin1");
  await converting(page, () => page.fill("#paste", text));
  const live = page.locator("[aria-live], [role=status]");
  assert.equal(await live.count(), 1);
  assert.match(await live.innerText(), /^The pasted text converted: BELGIUM\.CST is ready\./);
  assert.doesNotMatch(await live.innerText(), /\bms\b/);
  assert.equal(await page.locator("#timing").isVisible(), true);
  assert.equal(await page.locator("[aria-live] #timing, [role=status] #timing").count(), 0);
  // Counts what changes in the live region from here on.
  await page.evaluate(() => {
    window.liveChanges = 0;
    new MutationObserver((records) => {
      window.liveChanges += records.length;
    }).observe(document.getElementById("status"), {
      subtree: true,
      childList: true,
      characterData: true,
      attributes: true,
    });
  });
  const liveChanges = () => page.evaluate(() => window.liveChanges);
  // Edits with the same outcome say nothing more.
  for (const wing of ["15", "16", "17"]) {
    await converting(page, () => page.fill("#paste", text.replace("14F/11R", `${wing}F/11R`)));
  }
  assert.equal(await liveChanges(), 0);
  // A new outcome is said.
  await converting(page, () => page.fill("#paste", text.replace("Wings:", "wings:")));
  assert.ok((await liveChanges()) > 0);
  assert.match(await live.innerText(), /could not be converted:\s+Error: Cannot find "Wings:" field/);
  await context.close();
});
