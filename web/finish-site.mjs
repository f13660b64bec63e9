// Finishes the web build's site, after the game, the page, the manifest and the icons are in it:
// writes the page's own texts (page-texts.json, from the game's localization table, every
// language), then the service worker (from web/service-worker.js) with the list of files it
// caches and the build's version, a hash of those files' names and contents. The files the game
// fetches only after its menu is up (under data/) are listed apart, cached after the others.
// Usage: node web/finish-site.mjs SITE_FOLDER LOCALIZATION_TABLE

import { createHash } from "node:crypto";
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";

// The texts the page shows itself, outside the game.
export const PAGE_TEXT_IDS = ["Web_UpdateReady", "Web_UpdateRestart", "Web_OpenElsewhere"];
export const WORKER_FILE = "service-worker.js";
// The folder of the files the game fetches after its menu is up (the sounds).
const FETCHED_LATER = "data/";
const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), WORKER_FILE);
// Columns of the table before the languages'.
const LEADING_COLUMNS = ["Id", "Comment"];

// { language: { id: text } } for PAGE_TEXT_IDS, from the TAB-separated table; a missing id or an
// empty text in any language is an error.
export function pageTexts(tablePath) {
  const rows = readFileSync(tablePath, "utf8").replace(/^\uFEFF/, "").split(/\r?\n/);
  const header = rows[0].split("\t");
  if (header[0] !== LEADING_COLUMNS[0] || header[1] !== LEADING_COLUMNS[1]) {
    throw new Error(`${tablePath}: the first row is not the header (Id, Comment, languages)`);
  }
  const languages = header.slice(LEADING_COLUMNS.length);
  const texts = Object.fromEntries(languages.map((language) => [language, {}]));
  for (const id of PAGE_TEXT_IDS) {
    const row = rows.find((line) => line.split("\t")[0] === id);
    if (row === undefined) {
      throw new Error(`${tablePath}: no row for the page text ${id}`);
    }
    const cells = row.split("\t").slice(LEADING_COLUMNS.length);
    languages.forEach((language, column) => {
      const text = (cells[column] ?? "").trim();
      if (text === "") {
        throw new Error(`${tablePath}: ${id} has no ${language} text`);
      }
      texts[language][id] = text.replaceAll("%n%", "\n");
    });
  }
  return texts;
}

// Every file under `site` but the worker, as URLs relative to the site, sorted.
function siteFiles(site) {
  const found = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) {
        walk(path);
      } else {
        found.push(relative(site, path).split(sep).join("/"));
      }
    }
  };
  walk(site);
  return found.filter((file) => file !== WORKER_FILE).sort();
}

// Writes the worker into `site` for the files there now; returns its version.
export function stampServiceWorker(site) {
  const files = siteFiles(site);
  const hash = createHash("sha256");
  for (const file of files) {
    const contents = readFileSync(join(site, file));
    hash.update(`${file}\0${contents.length}\0`);
    hash.update(contents);
  }
  const version = hash.digest("hex").slice(0, 16);
  const later = files.filter((file) => file.startsWith(FETCHED_LATER));
  const worker = readFileSync(TEMPLATE, "utf8")
    .replace('"@VERSION@"', JSON.stringify(version))
    .replace('"@FILES@"', JSON.stringify(files.filter((file) => !later.includes(file))))
    .replace('"@LATER_FILES@"', JSON.stringify(later));
  writeFileSync(join(site, WORKER_FILE), worker);
  return version;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, table] = process.argv.slice(2);
  if (!site || !table) {
    console.error("usage: node web/finish-site.mjs SITE_FOLDER LOCALIZATION_TABLE");
    process.exit(2);
  }
  try {
    writeFileSync(join(site, "page-texts.json"), JSON.stringify(pageTexts(table)));
    console.log(`finish-site: ${site} is version ${stampServiceWorker(site)}`);
  } catch (error) {
    console.error(`finish-site: ${error.message}`);
    process.exit(1);
  }
}
