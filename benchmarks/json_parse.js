// Node's side of json-vs-node.
//   node json_parse.js measure DIR          -> {"approvals-100": ms per JSON.parse, ...}
//   node json_parse.js compare DIR [BEFORE]     -> a table of our decode against JSON.parse,
//       each side's best of its rounds (DIR/ours-N.json, DIR/node-N.json)
'use strict';
const fs = require('fs');
const path = require('path');

function measure(dir) {
    const out = {};
    for (const file of fs.readdirSync(dir).filter((f) => /^(approvals|goals|thread)-\d+\.json$/.test(f)).sort()) {
        const text = fs.readFileSync(path.join(dir, file), 'utf8');
        let kept = null;
        for (let i = 0; i < 5; i++) kept = JSON.parse(text); // warm up
        let runs = 0;
        const start = process.hrtime.bigint();
        let elapsed = 0n;
        while (runs < 5 || elapsed < 500000000n) {
            kept = JSON.parse(text);
            runs++;
            elapsed = process.hrtime.bigint() - start;
        }
        if (!kept.ok) throw new Error(file + ' did not parse');
        out[file.replace(/\.json$/, '')] = Number(elapsed) / 1e6 / runs;
    }
    return out;
}

// The best (least) time of each case over a side's rounds: on a shared machine
// a slow round mostly measures the neighbours.
function best(files, read) {
    const out = {};
    for (const file of files) {
        for (const [name, ms] of Object.entries(read(JSON.parse(fs.readFileSync(file, 'utf8')))))
            out[name] = name in out ? Math.min(out[name], ms) : ms;
    }
    return out;
}

function compare(dir, beforeFile) {
    const rounds = (side) => fs.readdirSync(dir).filter((f) => f.startsWith(side + '-')).map((f) => path.join(dir, f));
    const names = { DecodeApprovals: 'approvals', DecodeGoals: 'goals', DecodeThread: 'thread' };
    const bytes = {};
    const ours = best(rounds('ours'), (report) => {
        const out = {};
        for (const b of report.benchmarks) {
            const [name, n] = b.name.split('/');
            if (!names[name] || b.run_type === 'aggregate') continue;
            out[`${names[name]}-${n}`] = b.real_time / 1000; // microseconds in the benchmark output
            bytes[`${names[name]}-${n}`] = b.bytes;
        }
        return out;
    });
    const node = best(rounds('node'), (report) => report);
    // The figures recorded before the fast reader, for the "before" column.
    const before = beforeFile && fs.existsSync(beforeFile) ? JSON.parse(fs.readFileSync(beforeFile, 'utf8')) : {};
    const perItem = {};
    console.log('reply            items     bytes   ours ms   node ms   ours/node   before: ours/node');
    let worst = 0;
    for (const [key, ms] of Object.entries(ours)) {
        const [reply, n] = key.split('-');
        const theirs = node[key];
        const ratio = ms / theirs;
        worst = Math.max(worst, ratio);
        (perItem[reply] = perItem[reply] || {})[n] = ms / Number(n);
        const then = before[key];
        const earlier = then ? `${then.ours.toFixed(3)}/${then.node.toFixed(3)} = ${(then.ours / then.node).toFixed(2)}` : '';
        console.log(
            `${reply.padEnd(12)} ${n.padStart(7)} ${String(bytes[key]).padStart(9)} ${ms.toFixed(3).padStart(9)} ` +
                `${theirs.toFixed(3).padStart(9)} ${ratio.toFixed(2).padStart(11)}   ${earlier}`
        );
    }
    for (const [reply, costs] of Object.entries(perItem)) {
        if (costs['100'] && costs['10000'])
            console.log(`${reply}: cost per item at 10,000 / at 100 = ${(costs['10000'] / costs['100']).toFixed(2)}`);
    }
    console.log(`slowest ratio ours/node: ${worst.toFixed(2)} (goal: at most 1.00)`);
    if (before.note) console.log(`before: ${before.note}`);
}

const [mode, a, b] = process.argv.slice(2);
if (mode === 'measure') console.log(JSON.stringify(measure(a)));
else if (mode === 'compare') compare(a, b);
else {
    console.error('usage: json_parse.js measure DIR | compare DIR [BEFORE.json]');
    process.exit(2);
}
