// A local static server for the built page and Debian's Chromium driven by
// Playwright (no browser of Playwright's own is downloaded).
import { spawn } from "node:child_process";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

import { pageDir } from "./converters.mjs";

const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

// Serves `dir` as python3 -m http.server does, on 127.0.0.1 only, on a free
// port. Resolves to { url, stop }.
export function serve(dir = pageDir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"], {
      cwd: dir,
      // Its log of requests goes nowhere.
      stdio: ["ignore", "pipe", "ignore"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server ended with status ${code}`)));
    let said = "";
    server.stdout.on("data", (data) => {
      said += data;
      const port = /port (\d+)/.exec(said);
      if (port) {
        server.stdout.removeAllListeners("data");
        server.stdout.resume();
        resolve({
          url: `http://127.0.0.1:${port[1]}/`,
          stop: () => {
            server.removeAllListeners("exit");
            server.kill();
          },
        });
      }
    });
  });
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // CI runs as root, where Chromium's sandbox cannot start.
    args: ["--no-sandbox"],
  });
}

// Opens the page in a fresh context and waits until the module has loaded.
export async function openPage(browser, url, contextOptions = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error));
  await page.goto(url);
  await page.waitForSelector("body[data-state=ready]");
  return { context, page, problems };
}

// Runs `action` and waits until the page has shown the conversion it causes.
export async function converting(page, action) {
  const shown = await page.evaluate(() => Number(document.body.dataset.conversions ?? 0));
  await action();
  await page.waitForFunction(
    (count) => Number(document.body.dataset.conversions ?? 0) > count,
    shown,
  );
}

// Uploads `sheet` (bytes) under `name` through the file picker's input.
export function upload(page, sheet, name) {
  return converting(page, () =>
    page.setInputFiles("#file-input", { name, mimeType: "text/plain", buffer: sheet }),
  );
}

// Clicks `selector` and resolves to the downloaded file's name and bytes.
export async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click(selector)]);
  const stream = await file.createReadStream();
  const chunks = [];
  for await (const chunk of stream) {
    chunks.push(chunk);
  }
  return { name: file.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

// The page served and a browser launched before a file's tests, both
// stopped after them: `served.server`, `served.browser`, and
// `served.open(options)`, which opens the page as openPage does.
export function servedPage() {
  const served = {
    open: (contextOptions) => openPage(served.browser, served.server.url, contextOptions),
  };
  before(async () => {
    served.server = await serve();
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.stop();
  });
  return served;
}
