/*
 * FILE ARCHITECTURE GUIDE (/components/Navbar.js)
 * • WHAT THIS FILE DOES: Hydrates the primary navigation bar and sets active route state.
 * • WHY IT LIVES IN /components: Reusable UI primitives belong in `/components` so updates propagate across every page.
 * • HOW IT CONNECTS: Imported by `/src/app.js` and styled by `/styles/main.css`.
 */
export function renderHeader() {
  document.querySelector('nav[aria-label="Primary"]')?.setAttribute("data-ready", "true");
}
