// A small WebDriver client for chromedriver, shared by the browser test and the browser
// benchmark: set `webdriver.url` to the driver's address and `webdriver.session` once a session is
// made; `cdp` reaches Chromium's own protocol for what WebDriver has no command for.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export const webdriver = { url: '', session: '' };

export async function wd(method, route, body) {
  const res = await fetch(`${webdriver.url}${route}`, {
    method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await res.json();
  if (!res.ok) throw new Error(`${method} ${route}: ${json.value?.message || res.status}`);
  return json.value;
}
export const s = (route) => `/session/${webdriver.session}${route}`;
export const cdp = (cmd, params) => wd('POST', s('/goog/cdp/execute'), { cmd, params });
export const js = (script, ...args) => wd('POST', s('/execute/sync'), { script, args });
export async function waitFor(what, script, timeoutMs, ...args) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await js(script, ...args);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
