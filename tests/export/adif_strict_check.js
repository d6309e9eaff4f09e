// Reads an ADIF file with a strict, independent parser (tcadif), which
// checks the data type of every field and that every record holds the
// fields a contact needs, and prints what it took, one line per field:
//
//   header <FIELD>=<value>
//   record <n> <FIELD>=<value>
//
// Usage: node adif_strict_check.js <folder of tcadif> <file.adi>
// Exit codes: 0 parsed, 2 the parser refused the file, 3 the parser or the
// file is missing.
'use strict';

const fs = require('fs');
const path = require('path');

const [parserFolder, fileName] = process.argv.slice(2);
if (!parserFolder || !fileName) {
  console.error('usage: node adif_strict_check.js <tcadif folder> <file.adi>');
  process.exit(3);
}
if (!fs.existsSync(path.join(parserFolder, 'package.json'))) {
  console.error(`tcadif is not installed in ${parserFolder}: run scripts/test, which installs it`);
  process.exit(3);
}

const { ADIF } = require(path.resolve(parserFolder));
// One character per byte, so that field lengths count bytes as the file does.
const text = fs.readFileSync(fileName, 'latin1');

let parsed;
try {
  parsed = ADIF.parse(text).toObject();
} catch (error) {
  const detail = error.field ? ` (field ${error.field}, value ${JSON.stringify(error.value)})` : '';
  console.error(`the parser refused ${fileName}: ${error.message}${detail}`);
  process.exit(2);
}

const lines = [];
for (const [field, value] of Object.entries(parsed.header || {})) lines.push(`header ${field}=${value}`);
(parsed.qsos || []).forEach((record, index) => {
  for (const [field, value] of Object.entries(record)) lines.push(`record ${index + 1} ${field}=${value}`);
});
process.stdout.write(lines.map((line) => line + '\n').join(''));
