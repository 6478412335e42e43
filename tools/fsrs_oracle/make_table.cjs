// Writes the scheduler's known-answer table: review chains played through the reference
// TypeScript scheduler (npm ts-fsrs), each step's time, grade and the card it gives.
//   node make_table.cjs TS_FSRS_DIR OUTPUT.json   (run.sh installs the package and calls this)
// Fuzz is off: the table pins the formulas; the fuzz is tested apart (bounds and spread).
"use strict";

const [tsFsrsDir, output] = process.argv.slice(2);
if (!tsFsrsDir || !output) {
    console.error("usage: node make_table.cjs TS_FSRS_DIR OUTPUT.json");
    process.exit(2);
}
const fsrsLib = require(tsFsrsDir);
const fs = require("fs");
const { fsrs, createEmptyCard, Rating, State, default_w } = fsrsLib;
const version = require(tsFsrsDir + "/package.json").version;

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
// 10:00 UTC: the review times below stay clear of the day's edges unless a case wants one.
const T0 = Date.UTC(2024, 0, 15, 10, 0, 0);

const gradeOf = { again: Rating.Again, hard: Rating.Hard, good: Rating.Good, easy: Rating.Easy };
const stateName = ["new", "learning", "review", "relearning"];

function scheduler(retention) {
    return fsrs({
        request_retention: retention,
        maximum_interval: 36500,
        enable_fuzz: false,
        enable_short_term: true,
        learning_steps: ["1m", "10m"],
        relearning_steps: ["10m"],
    });
}

// When the next review happens, from the card as it is:
//   "due"            at its due time
//   ["late", d]      d days after its due time
//   ["early", d]     d days before its due time (never before one minute after the last review)
//   ["after", ms]    ms after the last review
function reviewTime(card, when) {
    const last = card.last_review ? card.last_review.getTime() : T0;
    const due = card.due.getTime();
    if (when === "due") return Math.max(due, last + MINUTE);
    const [kind, amount] = when;
    if (kind === "late") return Math.max(due, last + MINUTE) + amount * DAY;
    if (kind === "early") return Math.max(due - amount * DAY, last + MINUTE);
    if (kind === "after") return last + amount;
    throw new Error("unknown time " + JSON.stringify(when));
}

function play(name, steps, retention = 0.9) {
    const f = scheduler(retention);
    let card = createEmptyCard(new Date(T0));
    const out = [];
    steps.forEach(([grade, when], i) => {
        const time = i === 0 ? T0 : reviewTime(card, when);
        const item = f.next(card, new Date(time), gradeOf[grade]);
        card = item.card;
        out.push({
            time,
            grade: gradeOf[grade],
            state: stateName[card.state],
            stability: card.stability,
            difficulty: card.difficulty,
            due: card.due.getTime(),
            scheduled_days: card.scheduled_days,
            elapsed_days: item.log.elapsed_days,
            reps: card.reps,
            lapses: card.lapses,
            learning_steps: card.learning_steps,
        });
    });
    return { name, retention, steps: out };
}

const at = (grade) => [grade, "due"];
const after = (grade, ms) => [grade, ["after", ms]];
const late = (grade, days) => [grade, ["late", days]];
const early = (grade, days) => [grade, ["early", days]];
const repeat = (n, step) => Array.from({ length: n }, () => step);

const cases = [];
for (const g of ["again", "hard", "good", "easy"]) cases.push(play(`new word: ${g}`, [at(g)]));

cases.push(play("learning: good, good graduates", [at("good"), at("good"), at("good")]));
cases.push(play("learning: again, hard, good, good", [at("again"), at("hard"), at("good"), at("good"), at("good")]));
cases.push(play("learning: hard then easy", [at("hard"), at("easy"), at("good")]));
cases.push(play("learning: reviewed on a later day", [at("good"), after("good", 2 * DAY), at("good")]));
cases.push(play("learning: again after the step was missed by days", [at("again"), after("again", 3 * DAY), at("good"), at("good")]));

for (const g of ["again", "hard", "good", "easy"])
    cases.push(play(`recall on the due day: ${g}`, [at("easy"), at("good"), at(g)]));
cases.push(play("recall: late by 10 days", [at("easy"), at("good"), late("good", 10)]));
cases.push(play("recall: late by a year", [at("easy"), at("good"), late("good", 365), late("hard", 200)]));
cases.push(play("recall: early by 3 days", [at("easy"), at("good"), early("good", 3), early("easy", 5)]));

cases.push(play("lapse: again, relearned with good", [at("easy"), at("good"), at("good"), at("again"), at("good"), at("good")]));
cases.push(play("lapse: again, hard and again while relearning", [at("easy"), at("good"), at("again"), at("hard"), at("again"), at("easy"), at("good")]));
cases.push(play("lapse: twice, late", [at("good"), at("good"), late("again", 4), at("good"), late("again", 30), at("good"), at("good")]));

for (const g of ["again", "hard", "good", "easy"])
    cases.push(play(`same-day review of a known word: ${g}`, [at("easy"), at("good"), after(g, 2 * HOUR), at("good")]));
cases.push(play("same-day: steps in minutes", [at("again"), after("again", MINUTE), after("hard", MINUTE), after("good", 6 * MINUTE), after("good", 10 * MINUTE), after("good", HOUR)]));
cases.push(play("same-day: 14 hours later is the next UTC day", [at("good"), after("good", 14 * HOUR + 30 * 1000), at("good")]));
cases.push(play("same-day: 13 hours later is the same UTC day", [at("easy"), at("good"), after("again", 13 * HOUR), at("good")]));

cases.push(play("difficulty: again again again rises to the ceiling", repeat(14, at("again"))));
cases.push(play("difficulty: mean reversion over good reviews", [at("hard"), at("hard"), ...repeat(18, at("good"))]));
cases.push(play("difficulty: easy chain falls to the floor", repeat(12, at("easy"))));
cases.push(play("difficulty: again after easy chain", [...repeat(6, at("easy")), at("again"), at("good"), at("good")]));

cases.push(play("maximum interval: easy until 36 500 days", repeat(16, at("easy"))));
cases.push(play("maximum interval: good reviews long late", [at("easy"), late("good", 400), late("good", 3000), late("easy", 20000), late("good", 40000)]));

cases.push(play("retention 0.70", [at("good"), at("good"), ...repeat(6, at("good")), at("again"), at("good"), at("good"), at("good")], 0.7));
cases.push(play("retention 0.97", [at("good"), at("good"), ...repeat(6, at("good")), at("again"), at("good"), at("good"), at("good")], 0.97));
cases.push(play("retention 0.80, hard and easy", [at("hard"), at("good"), at("hard"), at("easy"), at("hard"), late("easy", 9)], 0.8));

// Long chains: grades and times drawn from a fixed generator, so every run writes the same table.
function mulberry32(seed) {
    return function () {
        seed |= 0;
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}
const random = mulberry32(20240115);
const pick = (weights) => {
    const r = random();
    let sum = 0;
    for (const [value, w] of weights) {
        sum += w;
        if (r < sum) return value;
    }
    return weights[weights.length - 1][0];
};
for (let k = 0; k < 24; ++k) {
    const steps = [];
    const length = 30 + Math.floor(random() * 20);
    for (let i = 0; i < length; ++i) {
        const grade = pick([["again", 0.15], ["hard", 0.1], ["good", 0.6], ["easy", 0.15]]);
        const timing = pick([["due", 0.5], ["late", 0.25], ["early", 0.1], ["same", 0.15]]);
        let when = "due";
        if (timing === "late") when = ["late", Math.floor(random() * 40)];
        if (timing === "early") when = ["early", 1 + Math.floor(random() * 5)];
        if (timing === "same") when = ["after", MINUTE * (1 + Math.floor(random() * 300))];
        steps.push([grade, when]);
    }
    const retention = [0.9, 0.9, 0.85, 0.95][k % 4];
    cases.push(play(`long chain ${k + 1}`, steps, retention));
}

const table = {
    comment:
        "Written by tools/fsrs_oracle/run.sh from the npm package ts-fsrs; do not edit by hand. " +
        "Times are milliseconds since 1970 UTC; elapsed days count UTC calendar days.",
    ts_fsrs_version: version,
    parameters: {
        w: Array.from(default_w),
        maximum_interval: 36500,
        learning_steps_minutes: [1, 10],
        relearning_steps_minutes: [10],
        enable_short_term: true,
        enable_fuzz: false,
    },
    cases,
};
// One step a line, so a change to the table reads as a change of the steps it touches.
const lines = JSON.stringify({ ...table, cases: [] }, null, 1).replace(/"cases": \[\]\n\}$/, '"cases": [');
const body = cases
    .map((c) =>
        ` {"name": ${JSON.stringify(c.name)}, "retention": ${c.retention}, "steps": [\n` +
        c.steps.map((s) => "  " + JSON.stringify(s)).join(",\n") +
        "\n ]}")
    .join(",\n");
fs.writeFileSync(output, lines + "\n" + body + "\n]}\n");
const steps = cases.reduce((n, c) => n + c.steps.length, 0);
console.log(`ts-fsrs ${version}: ${cases.length} cases, ${steps} steps written to ${output}`);
