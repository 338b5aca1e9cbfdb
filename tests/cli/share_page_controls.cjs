// The shared page's controls in headless Chromium, driven over its DevTools pipe as a user would
// use them: the keys step through the pieces and the solutions, a mouse drag and a one-finger
// drag turn, a double click sets the angles back, space plays to the last step, and an address
// typed in opens its state; after each, the address and the label say what is shown.
//   usage: node share_page_controls.cjs PAGE.html PROFILE_DIR   (the page: arch's distinct solutions)
"use strict";
const { spawn } = require("child_process");
const [file, profile] = process.argv.slice(2);
const page = "file://" + file + "#s=3&step=4&x=25&y=25&z=0";
// Ends the run once the browser has gone: its processes still write into the profile folder for
// a moment after the signal, and the folder is removed as soon as this script returns.
async function finish(code) {
  if (browser.exitCode === null && browser.signalCode === null) {
    const gone = new Promise((resolve) => browser.once("exit", resolve));
    browser.kill();
    await Promise.race([gone, new Promise((resolve) => setTimeout(resolve, 10000))]);
  }
  process.exit(code);
}

const browser = spawn("chromium", ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--remote-debugging-pipe", "--user-data-dir=" + profile, "--window-size=900,640", "about:blank"],
  { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
const out = browser.stdio[3], inp = browser.stdio[4];
let id = 0, buffer = "";
const waiting = new Map();
inp.on("data", (d) => {
  buffer += d.toString();
  let at;
  while ((at = buffer.indexOf("\0")) >= 0) {
    const msg = JSON.parse(buffer.slice(0, at));
    buffer = buffer.slice(at + 1);
    if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg); waiting.delete(msg.id); }
    if (msg.method === "Runtime.consoleAPICalled" || msg.method === "Runtime.exceptionThrown") fault("console: " + JSON.stringify(msg.params));
  }
});
function send(method, params = {}, sessionId) {
  const m = { id: ++id, method, params };
  if (sessionId) m.sessionId = sessionId;
  out.write(JSON.stringify(m) + "\0");
  return new Promise((r) => waiting.set(m.id, r));
}
let failures = 0;
function fault(text) { console.error("FAIL: " + text); ++failures; }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
(async () => {
  const t = await send("Target.createTarget", { url: "about:blank" });
  const a = await send("Target.attachToTarget", { targetId: t.result.targetId, flatten: true });
  const s = a.result.sessionId;
  await send("Runtime.enable", {}, s);
  await send("Page.enable", {}, s);
  await send("Page.navigate", { url: page }, s);
  const ev = async (e) => (await send("Runtime.evaluate", { expression: e, returnByValue: true }, s)).result.result.value;
  for (let i = 0; i < 240 && !(await ev("document.body && document.body.dataset.shown")); ++i) await sleep(250);
  // After what: the address and the label as they must read.
  const report = async (what, hash, label) => {
    const [h, l] = [await ev("location.hash"), await ev("document.getElementById('label').textContent")];
    if (h !== hash) fault(what + ": address " + h + ", not " + hash);
    if (l !== "arch · løsning " + label) fault(what + ": label '" + l + "', not 'arch · løsning " + label + "'");
  };
  await report("opening", "#s=3&step=4&x=25&y=25&z=0", "3 af 188 · trin 4 af 7");
  const key = async (k, code) => { for (const type of ["keyDown", "keyUp"]) await send("Input.dispatchKeyEvent", { type, key: k, text: type === "keyDown" ? k : undefined, code }, s); };
  await key(",", "Comma"); await report(",", "#s=3&step=3&x=25&y=25&z=0", "3 af 188 · trin 3 af 7");
  await key(",", "Comma"); await report(", ,", "#s=3&step=2&x=25&y=25&z=0", "3 af 188 · trin 2 af 7");
  await key(".", "Period"); await report(".", "#s=3&step=3&x=25&y=25&z=0", "3 af 188 · trin 3 af 7");
  await key("n", "KeyN"); await report("N", "#s=4&step=3&x=25&y=25&z=0", "4 af 188 · trin 3 af 7");
  await key("p", "KeyP"); await key("p", "KeyP"); await report("P P", "#s=2&step=3&x=25&y=25&z=0", "2 af 188 · trin 3 af 7");
  const mouse = async (type, x, y, extra = {}) => send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1, ...extra }, s);
  await mouse("mousePressed", 300, 300); await mouse("mouseMoved", 340, 320); await mouse("mouseReleased", 340, 320);
  await report("a mouse drag 40 right, 20 down", "#s=2&step=3&x=35&y=45&z=0", "2 af 188 · trin 3 af 7");
  await send("Input.dispatchMouseEvent", { type: "mouseWheel", x: 300, y: 300, deltaX: 0, deltaY: -300 }, s);
  await mouse("mousePressed", 300, 300, { clickCount: 1 }); await mouse("mouseReleased", 300, 300, { clickCount: 1 });
  await mouse("mousePressed", 300, 300, { clickCount: 2 }); await mouse("mouseReleased", 300, 300, { clickCount: 2 });
  await report("a double click", "#s=2&step=3&x=25&y=25&z=0", "2 af 188 · trin 3 af 7");
  // Space plays on from the step shown, a piece at a time, to the last step.
  await key(" ", "Space");
  const seen = new Set();
  for (let i = 0; i < 300 && !seen.has(7); ++i) {
    seen.add(Number(/step=(\d)/.exec(await ev("location.hash"))[1]));
    await sleep(50);
  }
  if (![4, 5, 6, 7].every((k) => seen.has(k))) fault("playing showed the steps " + [...seen].join(", "));
  await report("playing to the end", "#s=2&step=7&x=25&y=25&z=0", "2 af 188 · trin 7 af 7");
  await send("Runtime.evaluate", { expression: "location.hash = '#s=5&step=2&x=10&y=20&z=30'" }, s); await sleep(300);
  await report("an address typed in", "#s=5&step=2&x=10&y=20&z=30", "5 af 188 · trin 2 af 7");
  // One finger turns as the mouse does.
  const touch = (type, x, y) => send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] }, s);
  await touch("touchStart", 300, 300); await touch("touchMove", 320, 300); await touch("touchMove", 340, 300); await touch("touchEnd");
  await report("a one-finger drag 40 right", "#s=5&step=2&x=10&y=40&z=30", "5 af 188 · trin 2 af 7");
  await finish(failures ? 1 : 0);
})().catch(async (e) => { fault(e.message); await finish(1); });
