// Reads a .mdb file with mdb-reader and compares it with the tables the writer was given.
// usage: node compare.mjs FILE.mdb EXPECTED.json
// EXPECTED.json: {"creationDate": days, "tables": [{"name", "columns": [{"name", "type", "size"}], "rows": [[...]]}]}
// with date-times as day counts. Prints every difference (up to a limit); exit status 1 if any.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, expectedFile] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedFile, "utf8"));
const reader = new MDBReader(readFileSync(file));

const problems = [];
const complain = (text) => {
  if (problems.length < 20) problems.push(text);
};

// mdb-reader turns a stored day count into a Date by plain arithmetic, rounded to milliseconds.
const MS_PER_DAY = 86400000;
const UNIX_EPOCH_DAYS = 25569;
const dayCount = (date) => date.getTime() / MS_PER_DAY + UNIX_EPOCH_DAYS;

function sameValue(type, want, got) {
  if (want === null || got === null) return want === got;
  if (type === "datetime") return got instanceof Date && Math.abs(dayCount(got) - want) < 1e-8;
  return want === got;
}

function compareTable(want) {
  const table = reader.getTable(want.name);
  const columns = table.getColumns();
  const names = columns.map((c) => `${c.name}:${c.type}`).join(",");
  const wantNames = want.columns.map((c) => `${c.name}:${c.type}`).join(",");
  if (names !== wantNames) complain(`${want.name}: columns ${names}, expected ${wantNames}`);
  // The declared size straight from the table definition, which libmdb rounds for Text.
  want.columns.forEach((column, c) => {
    if (columns[c] && columns[c].size !== column.size)
      complain(`${want.name}.${column.name}: declared size ${columns[c].size}, expected ${column.size}`);
  });
  const rows = table.getData();
  if (rows.length !== want.rows.length) complain(`${want.name}: ${rows.length} rows, expected ${want.rows.length}`);
  want.rows.forEach((row, r) => {
    want.columns.forEach((column, c) => {
      const got = rows[r]?.[column.name];
      if (!sameValue(column.type, row[c], got ?? null)) {
        const shown = String(got).slice(0, 60);
        complain(`${want.name} row ${r} column ${column.name}: read ${shown}, expected ${String(row[c]).slice(0, 60)}`);
      }
    });
  });
}

const tableNames = reader.getTableNames().join(",");
const wantTables = expected.tables.map((t) => t.name).join(",");
if (tableNames !== wantTables) complain(`tables ${tableNames}, expected ${wantTables}`);
if (reader.getPassword()) complain(`password ${JSON.stringify(reader.getPassword())}, expected none`);
const created = reader.getCreationDate();
if (!created || Math.abs(dayCount(created) - expected.creationDate) > 1e-8) complain(`creation date ${created}`);
expected.tables.forEach(compareTable);

for (const p of problems) console.log(p);
const rowCount = expected.tables.reduce((n, t) => n + t.rows.length, 0);
console.log(problems.length ? "differences found" : `mdb-reader read ${expected.tables.length} tables, ${rowCount} rows alike`);
process.exit(problems.length ? 1 : 0);
