// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the window: the operations the program performs on the elements, and
// the learner's clicks, pointer movements, touches and keys handed to the program. Events
// that come before the program is ready wait for it, in order.
"use strict";

const ZnakovitPage = (() => {
    const elements = [];
    const waiting = [];
    let shown = false; // a control shown or hidden by the handler that runs
    let program = null;
    const box = document.getElementById("msgBox");

    // Runs a handler of the program now, or once it is ready. A press that hides the control
    // with the focus (a question hides both buttons) hands the focus to the question.
    const send = (name, ...args) => {
        if (!program) {
            waiting.push([name, args]);
            return;
        }
        const focused = document.activeElement;
        shown = false;
        program[`_page_${name}`](...args);
        if (focused && focused !== document.body && focused.closest("[hidden]")) {
            const meanings = document.getElementById("lblObraz");
            (meanings.closest("[hidden]") ? document.getElementById("cmdAzbIst") : meanings)
                .focus({ preventScroll: true });
        }
        if (shown)
            hideCovered();
    };

    // What another control covers whole is hidden from screen readers, as from the eye: a
    // banner over a name picture, the truth over the meanings.
    const hideCovered = () => {
        const layers = [...document.querySelectorAll(".cell, #frmBukv > [id]:not(.shape)")]
            .filter((element) => !element.hidden)
            .map((element) => [element, element.getBoundingClientRect()]);
        layers.forEach(([element, r], k) => {
            const covered = layers.slice(k + 1).some(([, f]) => f.left <= r.left + 0.5 &&
                f.top <= r.top + 0.5 && f.right >= r.right - 0.5 && f.bottom >= r.bottom - 0.5);
            if (covered)
                element.setAttribute("aria-hidden", "true");
            else
                element.removeAttribute("aria-hidden");
        });
    };
    addEventListener("resize", () => hideCovered());

    const page = {
        bind(id) {
            const element = document.getElementById(id);
            if (!element)
                throw new Error(`the page has no element ${id}`);
            return elements.push(element) - 1;
        },
        utf16: (heap, at, length) =>
            new TextDecoder("utf-16le").decode(heap.subarray(at, at + 2 * length)),
        show(handle, visible) {
            shown = shown || elements[handle].hidden === Boolean(visible);
            elements[handle].hidden = !visible;
        },
        frame(handle, framed) {
            elements[handle].classList.toggle("framed", framed);
            elements[handle].setAttribute("aria-selected", String(Boolean(framed)));
        },
        text(handle, text) { elements[handle].textContent = text; },
        caption(handle, text) {
            const element = elements[handle];
            const at = text.indexOf("&");
            element.replaceChildren();
            if (at < 0 || at + 1 >= text.length) {
                element.textContent = text;
                element.removeAttribute("aria-keyshortcuts");
                return;
            }
            const letter = document.createElement("u");
            letter.textContent = text[at + 1];
            element.append(text.slice(0, at), letter, text.slice(at + 2));
            element.setAttribute("aria-keyshortcuts", `Alt+${text[at + 1]}`);
        },
        title(handle, text) { elements[handle].title = text; },
        colour(handle, r, g, b) { elements[handle].style.color = `rgb(${r}, ${g}, ${b})`; },
        enable(handle, enabled) { elements[handle].disabled = !enabled; },
        checked: (handle) => elements[handle].querySelector("input").checked,
        showBox(text) {
            document.getElementById("msgBoxText").textContent = text;
            document.documentElement.dataset.box = "";
            box.showModal();
        },
    };

    // What acts like a click: on a shown control, with no box up.
    const idle = () => !box.open;
    const letterOf = (element) => {
        const cell = element && element.closest ? element.closest(".cell") : null;
        return cell ? Number(cell.id.slice("imgBukv-".length)) : -1;
    };

    const window_ = document.getElementById("frmBukv");
    // The mouse: every movement over a letter, and its clicks.
    window_.addEventListener("mousemove", (event) => {
        const letter = letterOf(event.target);
        if (letter >= 0 && idle())
            send("move", letter);
    });
    // Fingers on the window. The first on a letter draws: it frames the line at each letter
    // it reaches and clicks nothing when lifted after moving. Any finger lifted where it went
    // down taps: on a letter it acts as a click, on a button or an option it presses it; a
    // finger resting elsewhere changes nothing for the others. The page makes every tap
    // itself, for a browser may make no click of one (after a drag, or beside a resting
    // thumb), and takes no click the browser still makes of it.
    const fingers = new Map(); // pointer id -> { letter, control, moved, draws }
    let tapped = -Infinity; // when a finger was last lifted; a browser's click of it follows
    const controlOf = (target) => {
        const found = target && target.closest ? target.closest("button, .option") : null;
        return found && found.matches(".option") ? found.querySelector("input") : found;
    };
    window_.addEventListener("pointerdown", (event) => {
        tapped = -Infinity;
        if (event.pointerType !== "touch")
            return;
        const letter = letterOf(event.target);
        const control = letter < 0 ? controlOf(event.target) : null;
        if (letter < 0 && !control)
            return;
        const draws = letter >= 0 && ![...fingers.values()].some((finger) => finger.draws);
        fingers.set(event.pointerId, { letter, control, moved: false, draws });
        if (draws && idle())
            send("move", letter);
    });
    window_.addEventListener("pointermove", (event) => {
        const finger = fingers.get(event.pointerId);
        if (!finger || finger.letter < 0)
            return;
        const letter = letterOf(document.elementFromPoint(event.clientX, event.clientY));
        if (letter < 0 || letter === finger.letter)
            return;
        finger.letter = letter;
        finger.moved = true;
        if (finger.draws && idle())
            send("move", letter);
    });
    window_.addEventListener("pointerup", (event) => {
        const finger = fingers.get(event.pointerId);
        if (!fingers.delete(event.pointerId))
            return;
        tapped = performance.now();
        const under = document.elementFromPoint(event.clientX, event.clientY);
        if (finger.moved)
            return;
        if (finger.letter >= 0 && letterOf(under) === finger.letter && idle()) {
            send("click", finger.letter);
        } else if (finger.control && controlOf(under) === finger.control) {
            tapped = -Infinity;
            finger.control.click();
            tapped = performance.now();
        }
    });
    window_.addEventListener("pointercancel", (event) => fingers.delete(event.pointerId));
    window_.addEventListener("click", (event) => {
        if (performance.now() - tapped > 500)
            return;
        tapped = -Infinity;
        event.preventDefault();
        event.stopImmediatePropagation();
    }, true);
    window_.addEventListener("click", (event) => {
        const letter = letterOf(event.target);
        if (letter >= 0 && event.pointerType !== "touch" && idle())
            send("click", letter);
    });

    const buttons = { cmdCheck: "check", cmdAzbIst: "azbist" };
    for (const [id, name] of Object.entries(buttons))
        document.getElementById(id).addEventListener("click", () => send(name));
    const options = document.querySelectorAll("input[name=optDirect]");
    for (const option of options)
        option.addEventListener("change", () => send("option", Number(option.value)));

    // Alt with a control's underlined letter presses it, matched by the key's text.
    const accessKey = (event) => {
        if (!event.altKey || event.ctrlKey || event.metaKey || !idle() || event.key.length !== 1)
            return;
        const key = event.key.toLowerCase();
        for (const element of window_.querySelectorAll("[aria-keyshortcuts]")) {
            const control = element.closest("#frmBukv > *");
            const shortcut = element.getAttribute("aria-keyshortcuts").slice(4).toLowerCase();
            if (shortcut !== key || control.hidden || element.disabled)
                continue;
            event.preventDefault();
            element.focus();
            element.click();
            return;
        }
    };
    document.addEventListener("keydown", accessKey);

    // What the learner did before this script arrived, kept by the page's first lines: the
    // clicks (a tap's among them), the options chosen and the access keys, in their order.
    const early = window.znakovitEarly || [];
    window.znakovitEarly = null;
    for (const event of early) {
        const target = event.target instanceof Element ? event.target : null;
        if (event.type === "keydown") {
            accessKey(event);
        } else if (event.type === "change" && target && target.name === "optDirect") {
            send("option", Number(target.value));
        } else if (event.type === "click" && target) {
            const letter = letterOf(target);
            const button = target.closest("button");
            if (letter >= 0)
                send("click", letter);
            else if (button && buttons[button.id])
                send(buttons[button.id]);
        }
    }

    // What follows the box runs as it closes, by OK (Enter and Space press it: it has the
    // focus) or Escape.
    const ok = document.getElementById("msgBoxOk");
    ok.addEventListener("click", () => box.close());
    // A click beside OK, on the box or on the window behind it, leaves the focus on OK.
    box.addEventListener("mousedown", (event) => {
        if (event.target !== ok)
            event.preventDefault();
    });
    box.addEventListener("close", () => {
        send("boxClosed");
        delete document.documentElement.dataset.box;
        const check = document.getElementById("cmdCheck");
        if (!check.hidden)
            check.focus();
    });

    const loading = typeof createZnakovit === "function" ? createZnakovit()
        : Promise.reject(new Error("znakovit-web.js did not load"));
    loading.then((module) => {
        program = module;
        program._page_start();
        for (const [name, args] of waiting.splice(0))
            send(name, ...args);
        hideCovered();
        document.documentElement.dataset.ready = "";
        // After the frame that shows the program ready.
        requestAnimationFrame(() => setTimeout(() => {
            fetchTheRest();
            keepOffline();
        }));
    }, (error) => {
        // The program did not load or compile: the page says so, the console says why.
        document.getElementById("note").hidden = false;
        console.error("Znakovit: the program did not start:", error);
    });

    // What the window shows only later, fetched once the program is ready rather than before
    // the first frame: the faces of texts not shown at start, and the pictures hidden at start.
    const fetchTheRest = () => {
        for (const face of document.fonts)
            if (face.status === "unloaded")
                face.load().catch(() => {});
        for (const picture of document.querySelectorAll("img[loading=lazy]"))
            picture.loading = "eager";
    };

    // Keeps the site for use without a network (service-worker.js), once the program is up,
    // so that it never competes with the first start; where it cannot, the site goes on
    // working online. An installed app asks the browser not to drop it when storage runs
    // short; a page in a tab does not ask, which Firefox would put to the learner each visit.
    const keepOffline = () => {
        if (!("serviceWorker" in navigator))
            return;
        navigator.serviceWorker.register("service-worker.js").catch(() => {});
        const installed = matchMedia("(display-mode: standalone)").matches ||
            navigator.standalone === true;
        if (installed && navigator.storage && navigator.storage.persist)
            navigator.serviceWorker.ready.then(async () => {
                if (!(await navigator.storage.persisted()))
                    await navigator.storage.persist();
            }).catch(() => {});
    };
    return page;
})();
