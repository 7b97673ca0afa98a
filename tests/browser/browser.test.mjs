// The built page in a real browser: sheets uploaded, dropped, pasted and
// typed, the setup file downloaded and compared byte for byte with the
// command line's, each message and the line it marks, offline use, the
// keyboard and a phone-sized screen.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";

import { convertNatively } from "./converters.mjs";
import { converting, download, launchBrowser, openPage, serve, upload } from "./harness.mjs";
import { convertingSheets, examplesDir, exampleSheet, failingSheets } from "./sheets.mjs";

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
  for (const converting of convertingSheets) {
    const native = convertNatively(converting.sheet, "belgium.txt");
    const started = Date.now();
    await upload(page, converting.sheet, "belgium.txt");
    const shownAfter = Date.now() - started;
    if (converting.sheet === exampleSheet) {
      // Printed, not asserted: the first conversion after the page has
      // loaded, as the page measures it, and once more.
      const first = await page.locator("#timing").textContent();
      await upload(page, converting.sheet, "belgium.txt");
      const again = await page.locator("#timing").textContent();
      console.log(
        `example sheet, first after load: ${first} Again: ${again} ` +
          `(upload to result shown, first: ${shownAfter} ms)`,
      );
    }
    assert.equal(await page.getAttribute("body", "data-state"), "converted", converting.name);
    assert.equal(await shownMessage(page), "");
    const file = await download(page, "#download");
    assert.equal(file.name, native.setupName);
    assert.deepEqual(file.bytes, native.file, converting.name);
    // A long sheet is shown around the lines read, not in full.
    const leftOut = await page.locator("#sheet-view .left-out").count();
    assert.equal(leftOut > 0, converting.sheet.length > 1_000_000, converting.name);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("a failing sheet shows the command line's message and marks its line", bounded, async () => {
  const { context, page, problems } = await openPage(browser, server.url);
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
    assert.equal(await page.locator("#held-pane").isVisible(), false, failing.name);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("values the file cannot hold as written are marked, item and line", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  for (const converting of convertingSheets) {
    await upload(page, converting.sheet, "belgium.txt");
    const rows = await page
      .locator("#held tbody tr.unheld th")
      .evaluateAll((cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(
      rows,
      converting.unheld.map(([item]) => item),
      converting.name,
    );
    const lines = [...new Set(converting.unheld.map(([, line]) => `line-${line}`))];
    assert.deepEqual(await markedLines(page, "unheld"), lines, converting.name);
  }
  const marked = convertingSheets.find((sheet) => sheet.name.includes("cannot hold"));
  await upload(page, marked.sheet, "belgium.txt");
  // Each marked value says what the file holds instead.
  const gear = page.locator("#held tbody tr", { hasText: "Gears" }).locator(".value.unheld");
  assert.equal(await gear.count(), 1);
  assert.match(await gear.textContent(), /300 is outside a byte's 0 to 255: .* low byte, 44/);
  // The item's line button shows that line.
  await page.locator("#held tbody tr", { hasText: "Rear Ride Height" }).locator("button").click();
  assert.deepEqual(await markedLines(page, "lit"), ["line-23"]);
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

test("the blank template sheet is offered", bounded, async () => {
  const { context, page } = await openPage(browser, server.url);
  const file = await download(page, "#template");
  assert.equal(file.name, "template.txt");
  assert.deepEqual(file.bytes, readFileSync(`${examplesDir}template.txt`));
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
  // Nothing is wider than the screen but the sheet, which scrolls in its box.
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  assert.equal(overflow, 0);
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
