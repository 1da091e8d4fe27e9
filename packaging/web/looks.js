// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser checks see in a screenshot of the window: how far a part of it is from a
// picture, which letters are framed, whether a letter's name picture is shown. A view is
// what a check knows of the page: `layout` (window.znakovitLayout), `dsf` (device pixels per
// CSS pixel) and `area(name)`, where a control lies in the screenshot's pixels.
"use strict";
const fs = require("fs");
const path = require("path");
const { decodePng, sleep } = require("./devtools.js");

const pictures = path.join(__dirname, "..", "..", "assets", "pictures");

// The mean difference per colour channel (0..255) between a picture and the part of the
// screenshot that shows it, the area {x, y, w, h} in screenshot pixels. Both are averaged
// over the same grid of cells, cellsX × cellsY; with one cell per pixel of a picture shown
// at its own size this compares pixel by pixel, with coarser cells a picture drawn at
// another scale is compared without the scalers' differences at its edges.
function difference(screenshot, area, picture, cellsX = picture.width, cellsY = picture.height) {
    const means = (image, { x, y, w, h }) => {
        const sums = new Float64Array(cellsX * cellsY * 4);
        for (let py = Math.ceil(y - 0.5); py + 0.5 < y + h; ++py)
            for (let px = Math.ceil(x - 0.5); px + 0.5 < x + w; ++px) {
                const cx = Math.floor((px + 0.5 - x) / w * cellsX);
                const cy = Math.floor((py + 0.5 - y) / h * cellsY);
                const at = 4 * (cy * cellsX + cx);
                const [r, g, b] = image.rgb(px, py);
                sums[at] += r; sums[at + 1] += g; sums[at + 2] += b; ++sums[at + 3];
            }
        return sums;
    };
    const a = means(screenshot, area);
    const b = means(picture, { x: 0, y: 0, w: picture.width, h: picture.height });
    let sum = 0, cells = 0;
    for (let at = 0; at < a.length; at += 4) {
        if (!a[at + 3] || !b[at + 3])
            continue;
        for (let c = 0; c < 3; ++c)
            sum += Math.abs(a[at + c] / a[at + 3] - b[at + c] / b[at + 3]);
        ++cells;
    }
    return sum / (3 * cells);
}

// A part of a screenshot, as a picture of its own; the area in whole pixels.
const whole = ({ x, y, w, h }) => ({ x: Math.round(x), y: Math.round(y), w: Math.round(w),
    h: Math.round(h) });
const crop = (image, { x, y, w, h }) => ({ width: w, height: h,
    rgb: (px, py) => image.rgb(x + px, y + py) });
// A picture at half the size, each pixel the mean of four.
const halved = (image) => ({ width: Math.floor(image.width / 2),
    height: Math.floor(image.height / 2),
    rgb: (px, py) => [[0, 0], [1, 0], [0, 1], [1, 1]]
        .map(([dx, dy]) => image.rgb(2 * px + dx, 2 * py + dy))
        .reduce((sum, rgb) => sum.map((v, c) => v + rgb[c] / 4), [0, 0, 0]) });

// The letters whose outermost ring of pixels is black: the framed ones. The ring is one
// window pixel wide, however many screenshot pixels that takes, a part of one included (at
// 1.41 screenshot pixels a window pixel the line lies across two); a point of the ring counts
// as black when the darkest pixel across its width is.
function framedLetters(screenshot, view) {
    const { dsf, layout } = view;
    const depth = Math.max(1, Math.ceil(layout.scale * dsf - 0.01));
    const framed = [];
    for (let index = 0; index < 49; ++index) {
        const { x, y, w, h } = view.area(`imgBukv(${index})`);
        const [left, top] = [Math.round(x), Math.round(y)];
        const [right, bottom] = [Math.round(x + w) - 1, Math.round(y + h) - 1];
        const darkest = (points) => Math.min(...points.map(([px, py]) =>
            screenshot.rgb(px, py).reduce((a, b) => a + b)));
        const band = (px, py, dx, dy) =>
            Array.from({ length: depth }, (_, i) => [px + i * dx, py + i * dy]);
        let dark = 0, all = 0;
        for (let px = left; px <= right; ++px)
            for (const edge of [band(px, top, 0, 1), band(px, bottom, 0, -1)]) {
                dark += darkest(edge) < 120;
                ++all;
            }
        for (let py = top; py <= bottom; ++py)
            for (const edge of [band(left, py, 1, 0), band(right, py, -1, 0)]) {
                dark += darkest(edge) < 120;
                ++all;
            }
        if (dark > 0.9 * all)
            framed.push(index);
    }
    return framed;
}

const namePicture = (index, twin = "@2x") => decodePng(fs.readFileSync(path.join(pictures,
    `what_${String(index).padStart(2, "0")}${twin}.png`)));

// How far the picture of a letter's name is from what a control shows, drawn from its @2x
// twin into the control's place: in cells of two pixels of the smaller of the two, so that
// the check holds at any scale.
function nameShown(view, shot, index, picture = namePicture(index)) {
    const area = view.area(`imgWhat(${index})`);
    return difference(shot, area, picture, Math.floor(Math.min(area.w, picture.width) / 2),
        Math.floor(Math.min(area.h, picture.height) / 2));
}
const nameShownBelow = 12, nameMissingAbove = 25;

// Takes screenshots (view.shot(file)) until one is `ready`, for 5 s at most; the last one.
async function poll(view, ready, file) {
    let shot;
    for (let waited = 0; waited < 5000; waited += 200) {
        await sleep(200);
        shot = await view.shot(file);
        if (ready(shot))
            break;
    }
    return shot;
}

module.exports = { difference, whole, crop, halved, framedLetters, namePicture, nameShown,
    nameShownBelow, nameMissingAbove, poll };
