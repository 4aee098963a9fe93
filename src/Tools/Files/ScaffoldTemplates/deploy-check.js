/*
 * FILE ARCHITECTURE GUIDE (/scripts/deploy-check.js)
 * • WHAT THIS FILE DOES: Verifies that required pages, styles, and config files exist before publishing.
 * • WHY IT LIVES IN /scripts: Build and verification utilities live in `/scripts` so they are never shipped to the browser.
 * • HOW IT CONNECTS: Inspects `/pages`, `/styles`, and `/config` prior to deployment.
 */
Promise.all([import("node:fs"), import("node:path")]).then(([fs, path]) => {
  const root = path.resolve(process.argv[1], "../..");
  const folders = ["src", "components", "pages", "styles", "assets", "scripts", "config"];
  const missing = folders.filter(
    (folder) => !fs.statSync(path.join(root, folder), { throwIfNoEntry: false })?.isDirectory(),
  );

  if (missing.length > 0) {
    console.error(`Missing website folders: /${missing.join(", /")}`);
    process.exitCode = 1;
  } else {
    console.log("All website folders verified and ready to deploy.");
  }
});
