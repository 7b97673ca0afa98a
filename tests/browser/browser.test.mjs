// The built page in a real browser: sheets uploaded, dropped, pasted and
// typed, the setup file downloaded and compared byte for byte with the
// command line's, each message and the line it marks, offline use, the
// keyboard and a phone-sized screen.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, test } from "node:test";

import {
  checkNatively,
  convertNatively,
  decodeNatively,
  listingRow,
  listNatively,
} from "./converters.mjs";
import { converting, download, launchBrowser, openPage, serve, upload } from "./harness.mjs";
import {
  changedSetup,
  convertingSheets,
  examplesDir,
  exampleSheet,
  failingSheets,
  latin1Sheet,
  unseenSheet,
} from "./sheets.mjs";

// A page that never gets where a test waits fails the test instead of
// hanging the run.
const bounded = { timeout: 60_000 };

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function shownMessage(page) {
  return (await page.locator("#message").isVisible()) ? page.locator("#message").textContent() : "";
}

// The ids of the sheet lines marked with `kind`.
function markedLines(page, kind) {
  return page.locator(`#sheet-view .${kind}`).evaluateAll((lines) => lines.map((line) => line.id));
}

test("an uploaded sheet gives the command line's setup file", bounded, async () => {
  const { context, page, problems } = await openPage(browser, server.url);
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
  const { context, page, problems } = await openPage(browser, server.url);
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
      assert.equal(await row.locator("button").textContent(), `line ${failing.line}`, failing.name);
      assert.equal(await row.locator(".value.unreadable .why").isVisible(), true, failing.name);
    }
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// The values the listing marks, in its order, as checkNatively gives them.
function pageMarks(page) {
  return page.locator("#listing tbody tr").evaluateAll((rows) =>
    rows.flatMap((row) =>
      [...row.querySelectorAll(".value.marked, .value.unreadable")].map((value) => {
        const marked = value.classList.contains("marked");
        return {
          mark: marked ? "!" : "X",
          item: row.querySelector("th").textContent,
          label: value.querySelector(".label")?.textContent ?? "",
          line: Number(row.querySelector("button").textContent.replace("line ", "")),
          why: value
            .querySelector(".why")
            .textContent.replace(marked ? "not as written: " : "cannot be read: ", ""),
        };
      }),
    ),
  );
}

test("the page marks exactly what vardle --check marks, and why", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  const sheets = [
    ...convertingSheets.map(({ name, sheet }) => ({ name, sheet, line: null })),
    ...failingSheets.filter((failing) => !failing.sheetName),
  ];
  for (const { name, sheet, line } of sheets) {
    await upload(page, sheet, "belgium.txt");
    const { marked } = checkNatively(sheet, "belgium.txt");
    assert.deepEqual(await pageMarks(page), marked, name);
    // The sheet's lines are marked where its items are, and where the
    // message comes from.
    const lines = new Set(marked.map((value) => `line-${value.line}`));
    if (line !== null) {
      lines.add(`line-${line}`);
    }
    const shown = [...(await markedLines(page, "marked")), ...(await markedLines(page, "failed"))];
    assert.deepEqual(shown.sort(), [...lines].sort(), name);
  }
  const marked = convertingSheets.find((sheet) => sheet.name.includes("cannot hold"));
  await upload(page, marked.sheet, "belgium.txt");
  // The item's line button shows that line.
  await page.locator("#listing tbody tr", { hasText: "Rear Ride Height" }).locator("button").click();
  assert.deepEqual(await markedLines(page, "lit"), ["line-23"]);
  await context.close();
});

// The listing as the page shows it, in the lines `vardle --check` prints for
// it (listNatively): a row for each value, and its reason under it.
async function pageListing(page) {
  const values = await page.locator("#listing tbody tr").evaluateAll((rows) =>
    rows.flatMap((row) =>
      [...row.querySelectorAll(".value")].map((value) => {
        const text = (selector) => value.querySelector(selector)?.textContent;
        const read = !value.matches(".unreadable, .unreached");
        const means = read ? text(".means") : "";
        const state = ["marked", "unreadable", "unreached"].find((name) =>
          value.classList.contains(name),
        );
        return {
          mark: { marked: "! ", unreadable: "X ", unreached: "- " }[state] ?? "  ",
          item: row.querySelector("th").textContent,
          label: text(".label") ?? "",
          line: row.querySelector("button")?.textContent.replace("line ", "") ?? "-",
          column: text(".column")?.replace("column ", "") ?? "",
          // A value read is shown as written where it reads otherwise.
          written: text(".written") ?? means,
          means,
          byte: read ? (text(".stored")?.replace(/\(stored (\d+)\)/, "$1") ?? means) : "",
          reason: text(".why .reason"),
        };
      }),
    ),
  );
  return values.flatMap(({ reason, mark, item, label, line, column, written, means, byte }) => [
    listingRow([mark, item, label, line, column, written, means, byte]),
    ...(reason === undefined ? [] : [`    ${reason}`]),
  ]);
}

test("the page lists every value and reason vardle --check lists", bounded, async () => {
  const { context, page, problems } = await openPage(browser, server.url);
  // Sheets in UTF-8: the rows' widths count bytes, which a byte that is not
  // UTF-8 would change in the page's text.
  for (const { name, sheet } of [
    { name: "a sheet with characters its lines do not show", sheet: unseenSheet },
    ...convertingSheets,
    ...failingSheets.filter((failing) => !failing.sheetName),
  ]) {
    await upload(page, sheet, "belgium.txt");
    assert.deepEqual(await pageListing(page), listNatively(sheet, "belgium.txt").rows, name);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("the listing names the characters a line does not show", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  await upload(page, unseenSheet, "belgium.txt");
  const texts = await page.locator("#listing tbody .value").allTextContents();
  const raw = texts.filter((text) => /[\t\u00a0]/.test(text));
  assert.deepEqual(raw, []);
  await context.close();
});

test("the count of values marked is worded as vardle --check words it", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  // The example sheet with every value the file holds otherwise mended but one.
  let text = exampleSheet.toString("latin1");
  for (const [from, to] of [
    ["1349", "1340"],
    ["1015", "1010"],
    ["1125", "1120"],
    ["25.5", "25  "],
    ["27.9", "27  "],
  ]) {
    text = text.replace(from, to);
  }
  for (const [sheet, one] of [
    [Buffer.from(text, "latin1"), true],
    [exampleSheet, false],
  ]) {
    await upload(page, sheet, "belgium.txt");
    const marked = checkNatively(sheet, "belgium.txt").marked.length;
    const status = await page.locator("#status-text").textContent();
    assert.equal(marked === 1, one);
    assert.ok(
      status.includes(
        marked === 1
          ? " 1 value marked: the file holds it other than"
          : ` ${marked} values marked: the file holds them other than`,
      ),
      status,
    );
  }
  await context.close();
});

test("a sheet's bytes are kept as they are, and an edit changes only its own", bounded, async () => {
  const { context, page, problems } = await openPage(browser, server.url);
  const crlf = convertingSheets.find((sheet) => sheet.name.includes("CR LF")).sheet;
  for (const [name, sheet, encoding] of [
    ["a byte-order mark, a tab and a no-break space", unseenSheet, "utf-8"],
    ["a no-break space in Latin-1", latin1Sheet, "latin1"],
    ["CR LF line ends", crlf, "utf-8"],
  ]) {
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
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("the sheet as read draws each value at the column the converter reads it at", bounded, async () => {
  const { context, page } = await openPage(browser, server.url, {
    viewport: { width: 1280, height: 900 },
  });
  await upload(page, unseenSheet, "belgium.txt");
  const lines = unseenSheet.toString("latin1").split("\n");
  const lineOf = (part) => lines.findIndex((line) => line.includes(part)) + 1;
  // Text read past a character its line does not show: [line, the text].
  const seen = await page.evaluate(
    (places) => {
      const view = document.getElementById("sheet-view");
      const digits = [...view.querySelectorAll(".ruler .units > span")];
      return places.map(([lineNumber, text]) => {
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
          column: digits.findIndex(
            (digit) => Math.abs(leftOf(digit) - left) < width / 3,
          ),
          unseen: [...line.querySelectorAll(".unseen")].map((mark) => mark.title),
          raw: /[\t\u00a0\ufeff]/.test(line.textContent),
        };
      });
    },
    [
      [lineOf("Fast bump"), "1"],
      [lineOf("Spring rate"), "1349"],
      [1, "Car"],
    ],
  );
  assert.deepEqual(seen, [
    { text: "1", column: 25, unseen: ["tab"], raw: false },
    { text: "1349", column: 55, unseen: ["no-break space"], raw: false },
    { text: "Car", column: 3, unseen: ["byte-order mark"], raw: false },
  ]);
  // The text area draws a tab one column wide too; it cannot draw a
  // character of two bytes two columns wide.
  assert.equal(await page.locator("#paste").evaluate((box) => getComputedStyle(box).tabSize), "1");
  await context.close();
});

test("pasted text converts at once, under a name the page gives and says", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  const text = exampleSheet.toString("latin1");
  await converting(page, () => page.fill("#paste", text));
  assert.equal(await page.inputValue("#sheet-name"), "pasted.txt");
  assert.match(await page.locator("#name-note").textContent(), /pasted\.txt/);
  let file = await download(page, "#download");
  const native = convertNatively(Buffer.from(text, "utf8"), "pasted.txt");
  assert.equal(file.name, "PASTED.CST");
  assert.deepEqual(file.bytes, native.file);

  // A new name gives the setup file's name by the command line's rule; the
  // download takes the file's own name from a path.
  await converting(page, () => page.fill("#sheet-name", "runs/monaco.h01"));
  file = await download(page, "#download");
  assert.equal(file.name, "MONACO.CS1");

  // Typing on converts each time; the name typed stays.
  await converting(page, () => page.fill("#paste", text.replace("Wings:", "wings:")));
  assert.equal(await shownMessage(page), 'Error: Cannot find "Wings:" field');
  assert.equal(await page.inputValue("#sheet-name"), "runs/monaco.h01");
  await context.close();
});

test("a sheet dropped on the page converts", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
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
  const { context, page, problems } = await openPage(browser, server.url);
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
    checkNatively(template, "template.txt").marked.map(
      ({ mark, item, label }) => `${mark} ${label ? `${item} ${label}` : item}`,
    ),
  );
  assert.deepEqual((await download(page, "#download-sheet")).bytes, template);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the page works from the keyboard and fits a phone's screen", bounded, async () => {
  const { context, page } = await openPage(browser, server.url, {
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
  // On to the download link, and Enter downloads.
  for (let presses = 0; presses < 10 && focused !== "download"; ++presses) {
    await page.keyboard.press("Tab");
    focused = await page.evaluate(() => document.activeElement.id);
  }
  assert.equal(focused, "download");
  const [file] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  assert.equal(file.suggestedFilename(), "BELGIUM.CST");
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
  const { context, page } = await openPage(browser, ownServer.url);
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
  const { context, page } = await openPage(browser, server.url, {
    viewport: { width: 1280, height: 800 },
  });
  const failing = failingSheets.find((sheet) => sheet.name === "front spring rate, second column");
  await upload(page, failing.sheet, "lap.txt");
  assert.equal(
    await page.locator("#missing").textContent(),
    "No value could be read for the right value of Front Spring Rate at column 55 (marked on the ruler).",
  );
  const missing = await page.locator("#sheet-view .ruler .missing").allTextContents();
  assert.deepEqual(missing, ["5"]);
  // The listing shows the value that cannot be read, with what was written
  // there and why; the left value before it was read.
  const row = page.locator("#listing tbody tr", { hasText: "Front Spring Rate" });
  assert.match(await row.getAttribute("class"), /unreadable/);
  const unreadable = row.locator(".value.unreadable");
  assert.equal(await unreadable.locator(".label").textContent(), "right");
  assert.match(await unreadable.locator(".why").textContent(), /column 55/);
  // Every column a conversion starts reading at is highlighted.
  const read = await page
    .locator("#sheet-view .ruler .units > span")
    .evaluateAll((digits) =>
      digits.flatMap((digit, column) => (digit.className ? [column] : [])),
    );
  assert.deepEqual(read, [6, 23, 24, 25, 40, 41, 55]);
  await context.close();
});

test("at 1280 by 800 the outcome and the download are in view", bounded, async () => {
  const { context, page } = await openPage(browser, server.url, {
    viewport: { width: 1280, height: 800 },
  });
  await upload(page, exampleSheet, "belgium.txt");
  for (const selector of ["#status-text", "#download", "#download-sheet"]) {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box && box.y >= 0 && box.y + box.height <= 800, `${selector} at ${JSON.stringify(box)}`);
  }
  // Scrolled down to the listing, they stay in view.
  await page.locator("#listing tbody tr").last().scrollIntoViewIfNeeded();
  const box = await page.locator("#download").boundingBox();
  assert.ok(box.y >= 0 && box.y + box.height <= 800, `scrolled: ${JSON.stringify(box)}`);
  await context.close();
});

test("a setup file shows what it holds and its sheet, to edit and download", bounded, async () => {
  const { context, page, problems } = await openPage(browser, server.url);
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
  const { context, page } = await openPage(browser, server.url);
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
  // A damaged one: the command line's message, nothing else.
  const damaged = Buffer.from(setup);
  damaged[60] ^= 1;
  await upload(page, damaged, "damaged.cst");
  const refused = decodeNatively(damaged, "damaged.cst");
  assert.equal(refused.status, 1);
  assert.equal(await shownMessage(page), refused.err.trimEnd());
  assert.equal(await page.locator("#download").isVisible(), false);
  assert.equal(await page.locator("#panes").isVisible(), false);
  await context.close();
});

test("the page keeps to its security policy and asks for nothing missing", bounded, async () => {
  const context = await browser.newContext();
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
  await page.goto(server.url);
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

test("a browser without WebAssembly's SIMD is told so, and the module is not loaded", bounded, async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const requested = [];
  page.on("request", (request) => requested.push(new URL(request.url()).pathname));
  await page.addInitScript(() => {
    WebAssembly.validate = () => false;
  });
  await page.goto(server.url);
  await page.waitForSelector("body[data-state=broken]");
  assert.equal(
    await page.locator("#status-text").textContent(),
    "The converter could not be loaded: this browser lacks WebAssembly's SIMD instructions, " +
      "which Chrome and Edge 91, Firefox 89, Safari 16.4 and later have",
  );
  assert.ok(!requested.includes("/vardle.wasm"), requested.join(" "));
  await context.close();
});

test("a setup file downloads under its own name, whatever its name", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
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
  const { context, page } = await openPage(browser, server.url);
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
  // A sheet under that name is still refused for the name, as the command
  // line refuses it.
  await upload(page, exampleSheet, "lap.cst");
  assert.equal(await shownMessage(page), "Error: Setup file LAP.CST would replace the sheet");
  await context.close();
});

test("a file chosen while the converter loads is taken once it has", bounded, async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  let letModuleLoad;
  const held = new Promise((resolve) => {
    letModuleLoad = resolve;
  });
  await page.route("**/vardle.wasm", async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(server.url);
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
  const { context, page } = await openPage(browser, server.url, {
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
  const { context, page } = await openPage(browser, server.url);
  await upload(page, exampleSheet, "belgium.txt");
  // Each value's label, meaning and stored byte, in the order shown.
  const shown = (item) =>
    page
      .locator("#listing tbody tr", { hasText: item })
      .locator(".value")
      .evaluateAll((values) =>
        values.map((value) =>
          [...value.querySelectorAll(".label, .means, .stored")].map((part) => part.textContent),
        ),
      );
  // The circuit's byte is its index; the brake is held in eighths above 50,
  // a spring rate in tens; a wing is held as it reads.
  assert.deepEqual(await shown("Circuit"), [["Belgium", "(stored 10)"]]);
  assert.deepEqual(await shown("Brake"), [["56.5", "(stored 52)"]]);
  assert.deepEqual(await shown("Front Spring Rate"), [
    ["left", "1200", "(stored 120)"],
    ["right", "1340", "(stored 134)"],
  ]);
  assert.deepEqual(await shown("Wings"), [
    ["front", "14"],
    ["rear", "11"],
  ]);
  await context.close();
});

test("a failing edit shows its line in the sheet's box, not by moving the page", bounded, async () => {
  const { context, page } = await openPage(browser, server.url, {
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
  const { context, page } = await openPage(browser, server.url);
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
  const { context, page } = await openPage(browser, server.url);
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
    const { context, page } = await openPage(browser, server.url, { viewport, bypassCSP: true });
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
  const { context, page } = await openPage(browser, server.url);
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
    const setupName = shown === "The pasted text" ? "PASTED.CST" : "BELGIUM.CST";
    assert.equal(await status(), `${shown} converted: ${setupName} is ready.`);
    await edit(await page.inputValue("#paste"));
    assert.equal(await status(), `${edited} converted: ${setupName} is ready.`, shown);
  }
  await context.close();
});

test("the live region says the outcome, not the time of every keystroke", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  const text = exampleSheet.toString("latin1");
  await converting(page, () => page.fill("#paste", text));
  const live = page.locator("[aria-live], [role=status]");
  assert.equal(await live.count(), 1);
  assert.match(await live.innerText(), /^The pasted text converted: PASTED\.CST is ready\./);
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
