/*
 * FILE ARCHITECTURE GUIDE (/src/app.js)
 * • WHAT THIS FILE DOES: Boots the studio website, mounts the primary navigation, and manages interactive section state.
 * • WHY IT LIVES IN /src: `/src` is the single entry point so developers and bundlers know where execution starts.
 * • HOW IT CONNECTS: Imports `renderHeader` from `/components/Navbar.js` and reads metadata from `/config/site.config.json`.
 */
import { renderHeader } from "../components/Navbar.js";

function initSectionReveal() {
  const sections = document.querySelectorAll("[data-reveal]");
  const show = (section) => section.setAttribute("data-visible", "true");

  if (window.matchMedia("(prefers-reduced-motion: reduce)").matches || !("IntersectionObserver" in window)) {
    sections.forEach(show);
    return;
  }

  const observer = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (entry.isIntersecting) {
          show(entry.target);
          observer.unobserve(entry.target);
        }
      }
    },
    { threshold: 0.12 },
  );
  sections.forEach((section) => observer.observe(section));
}

document.addEventListener("DOMContentLoaded", () => {
  renderHeader();
  initSectionReveal();
});
