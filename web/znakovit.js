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
    let focusing = false; // the program is moving the focus
    // The pictures hidden at start wait in templates, which the first frame did not have to
    // make; here they take their places, still hidden and not yet fetched (fetchTheRest).
    for (const later of document.querySelectorAll("#frmBukv > template"))
        later.replaceWith(later.content);
    const box = document.getElementById("msgBox");
    // The texts' faces, a sheet the first frame did not wait for: declared now, and the
    // program ready only once they are (a sheet that never answers holds it back three
    // seconds at most), so that no text shows in another face first; each face is fetched as
    // a text needs it or once the program is ready.
    const faces = document.getElementById("faces");
    if (faces)
        faces.removeAttribute("disabled");
    const facesDeclared = new Promise((declared) => {
        if (!faces || faces.sheet)
            return declared();
        faces.addEventListener("load", declared);
        faces.addEventListener("error", declared);
        setTimeout(declared, 3000);
    });

    // The inputs as the program names them (logic/input.h: Press).
    const Press = { Hover: 0, Click: 1, Tap: 2, AzbIst: 3, Check: 4, Option: 5, AccessKey: 6,
        Tab: 7, BackTab: 8, Space: 9, Enter: 10, Left: 11, Right: 12, Up: 13, Down: 14,
        Home: 15, End: 16, Focus: 17 };
    // Hands an input to the program, which decides whether it acts and where the focus goes;
    // before the program is ready, it waits, in order.
    const send = (press, index = -1, key = 0) => {
        if (!program) {
            waiting.push([press, index, key]);
            return;
        }
        shown = false;
        program._page_input(press, index, key);
        fitRetexted();
        if (shown)
            hideCovered();
    };

    // What another control covers whole is hidden from screen readers, as from the eye: a
    // banner over a name picture, the truth over the meanings. What covers what is the
    // window's stacking, each element's z-index (a letter's is its grid's), not the page's
    // order, which is the order of reading.
    const depth = (element) => Number(getComputedStyle(element.closest(".grid") || element)
        .zIndex) || 0;
    const hideCovered = () => {
        const layers = [...document.querySelectorAll("#frmBukv [id]:not(.shape)")]
            .filter((element) => !element.hidden)
            .sort((a, b) => depth(a) - depth(b))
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

    // A text that the browser draws wider than the window does (WebKitGTK rounds each glyph's
    // advance to a whole pixel at small sizes) may wrap into a line more than its label holds:
    // it is then drawn a little smaller, step by step, until it is whole, and at its own size
    // again as soon as it fits so. Fitted when its text changes or it is shown, when its box
    // changes size with the window, and when a face arrives.
    const labels = [...document.querySelectorAll("#frmBukv .label")];
    const retexted = new Set();
    const fit = (label) => {
        label.style.fontSize = "";
        if (label.hidden || !label.textContent)
            return;
        const range = document.createRange();
        range.selectNodeContents(label);
        const over = () => range.getBoundingClientRect().bottom
            - label.getBoundingClientRect().bottom > 0.5;
        const size = parseFloat(getComputedStyle(label).fontSize);
        for (let step = 1; step <= 8 && over(); ++step)
            label.style.fontSize = `${size * (1 - step / 50)}px`;
    };
    const fitRetexted = () => {
        for (const label of retexted)
            fit(label);
        retexted.clear();
    };
    const resized = new ResizeObserver((entries) => {
        for (const entry of entries)
            fit(entry.target);
    });
    for (const label of labels)
        resized.observe(label);
    document.fonts.addEventListener("loadingdone", () => labels.forEach(fit));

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
            const element = elements[handle];
            if (element.hidden === Boolean(visible)) {
                shown = true;
                if (labels.includes(element))
                    retexted.add(element);
            }
            element.hidden = !visible;
        },
        frame(handle, framed) {
            elements[handle].classList.toggle("framed", framed);
            elements[handle].setAttribute("aria-selected", String(Boolean(framed)));
        },
        text(handle, text) {
            const element = elements[handle];
            element.textContent = text;
            if (labels.includes(element))
                retexted.add(element);
        },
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
        check(handle, checked) { elements[handle].querySelector("input").checked = checked; },
        // The focus where the program has it; the grid's letters take it in turn (a roving
        // tabindex), an option by its radio.
        focus(handle) {
            const element = elements[handle];
            const target = element.querySelector("input") || element;
            if (element.classList.contains("cell")) {
                for (const cell of document.querySelectorAll(".cell[tabindex='0']"))
                    cell.tabIndex = -1;
                element.tabIndex = 0;
            }
            if (document.activeElement !== target) {
                focusing = true;
                target.focus({ preventScroll: true });
                focusing = false;
            }
        },
        showBox(text) {
            document.getElementById("msgBoxText").textContent = text;
            document.documentElement.dataset.box = "";
            box.showModal();
        },
    };

    const letterOf = (element) => {
        const cell = element && element.closest ? element.closest(".cell") : null;
        return cell ? Number(cell.id.slice("imgBukv-".length)) : -1;
    };

    const window_ = document.getElementById("frmBukv");
    // The mouse: every movement over a letter, as the window has it, and its clicks.
    window_.addEventListener("mousemove", (event) => {
        const letter = letterOf(event.target);
        if (letter >= 0)
            send(Press.Hover, letter);
    });
    // A press of the mouse moves no focus (the program's is the window's: the keyboard's).
    window_.addEventListener("mousedown", (event) => event.preventDefault());
    // Fingers on the window. The first on a letter draws: it moves the pointer to each letter
    // it reaches and clicks nothing when lifted after moving. Any finger lifted where it went
    // down taps: on a letter the pointer arrives there and clicks, on a button or an option
    // it presses it; a finger resting elsewhere changes nothing for the others. The page makes
    // every tap itself, for a browser may make no click of one (after a drag, or beside a
    // resting thumb), and takes no click the browser still makes of it.
    const fingers = new Map(); // pointer id -> { letter, control, moved, draws }
    let tapped = -Infinity; // when a finger was last lifted; a browser's click of it follows
    const controlOf = (target) => {
        const found = target && target.closest ? target.closest("button, .option") : null;
        return found && found.matches(".option") ? found.querySelector("input") : found;
    };
    window_.addEventListener("pointerdown", (event) => {
        if (event.pointerType !== "touch")
            return;
        const letter = letterOf(event.target);
        const control = letter < 0 ? controlOf(event.target) : null;
        if (letter < 0 && !control)
            return;
        const draws = letter >= 0 && ![...fingers.values()].some((finger) => finger.draws);
        fingers.set(event.pointerId, { letter, control, moved: false, draws });
        if (draws)
            send(Press.Hover, letter);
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
        if (finger.draws)
            send(Press.Hover, letter);
    });
    window_.addEventListener("pointerup", (event) => {
        const finger = fingers.get(event.pointerId);
        if (!fingers.delete(event.pointerId))
            return;
        tapped = performance.now();
        const under = document.elementFromPoint(event.clientX, event.clientY);
        if (finger.moved)
            return;
        if (finger.letter >= 0 && letterOf(under) === finger.letter)
            send(Press.Tap, finger.letter);
        else if (finger.control && controlOf(under) === finger.control)
            finger.control.click(); // a click of no pointer (detail 0), which passes
    });
    window_.addEventListener("pointercancel", (event) => fingers.delete(event.pointerId));
    // The browser's own click of a tap: a finger's pointer (a key's or a reader's click has no
    // detail, a mouse's names its pointer).
    window_.addEventListener("click", (event) => {
        if (event.detail === 0 || event.pointerType === "mouse" || event.pointerType === "pen"
            || performance.now() - tapped > 500)
            return;
        tapped = -Infinity;
        event.preventDefault();
        event.stopImmediatePropagation();
    }, true);
    // A reader's activation (a click of no pointer) is what the desktop's is: the pointer
    // arrives on the letter, then clicks.
    window_.addEventListener("click", (event) => {
        const letter = letterOf(event.target);
        if (letter >= 0)
            send(event.detail === 0 ? Press.Tap : Press.Click, letter);
    });

    const buttons = { cmdCheck: Press.Check, cmdAzbIst: Press.AzbIst };
    for (const [id, press] of Object.entries(buttons))
        document.getElementById(id).addEventListener("click", () => send(press));
    // A click on an option, the chosen one too, is a choice; the program moves the selection.
    const options = document.querySelectorAll("input[name=optDirect]");
    for (const option of options)
        option.addEventListener("click", () => send(Press.Option, Number(option.value)));

    // The keys, while the box is not up (its own keys close it): Alt with a control's
    // underlined letter, matched by the key's text; Tab round the window's stops; Space and
    // Enter, the arrows, Home and End on the control with the focus. A held key acts once.
    const keys = { Tab: Press.Tab, " ": Press.Space, Enter: Press.Enter, ArrowLeft: Press.Left,
        ArrowRight: Press.Right, ArrowUp: Press.Up, ArrowDown: Press.Down, Home: Press.Home,
        End: Press.End };
    // A screen reader moving the focus onto a letter: the pointer arrives there.
    window_.addEventListener("focusin", (event) => {
        const letter = letterOf(event.target);
        if (letter >= 0 && !focusing && program)
            send(Press.Focus, letter);
    });
    // A press on a greyed button, or beside the window, sends the browser's focus to nothing;
    // the window's stays where it was.
    document.addEventListener("focusout", (event) => {
        if (!program || box.open || event.relatedTarget)
            return;
        queueMicrotask(() => {
            if (document.activeElement === document.body && document.hasFocus() && !box.open)
                program._page_refocus();
        });
    });
    const onKey = (event) => {
        if (box.open || event.ctrlKey || event.metaKey)
            return;
        if (event.altKey) {
            if (event.key.length !== 1 || !/\p{L}/u.test(event.key))
                return;
            event.preventDefault();
            if (!event.repeat)
                send(Press.AccessKey, -1, event.key.toLowerCase().charCodeAt(0));
            return;
        }
        // WebKitGTK names Shift+Tab's key by no name, only by its place.
        let press = keys[event.key === "Unidentified" && event.code === "Tab" ? "Tab" : event.key];
        if (press === undefined)
            return;
        if (press === Press.Tab && event.shiftKey)
            press = Press.BackTab;
        event.preventDefault();
        if (!event.repeat || (press !== Press.Space && press !== Press.Enter))
            send(press);
    };
    document.addEventListener("keydown", onKey);

    // What the learner did before this script arrived, kept by the page's first lines: the
    // pointer's arrivals on letters, the clicks (a tap's among them) and the access keys, in
    // their order. Each passes the program's rules as it is handed on.
    const early = window.znakovitEarly || [];
    window.znakovitEarly = null;
    for (const event of early) {
        const target = event.target instanceof Element ? event.target : null;
        const letter = letterOf(target);
        if (event.type === "keydown") {
            if (event.altKey)
                onKey(event);
        } else if (event.type === "mousemove") {
            if (letter >= 0)
                send(Press.Hover, letter);
        } else if (event.type === "click" && target) {
            const button = target.closest("button");
            if (letter >= 0)
                send(event.pointerType === "touch" || event.detail === 0 ? Press.Tap
                    : Press.Click, letter);
            else if (button && button.id in buttons)
                send(buttons[button.id]);
        }
    }

    // What follows the box runs as it closes, by OK (Enter and Space press it: it has the
    // focus) or Escape, at once: the browser's own close event comes a task later, and a
    // click on the window in between would meet a box that is gone but not yet closed.
    const closed = () => {
        if (!("box" in document.documentElement.dataset))
            return;
        delete document.documentElement.dataset.box;
        shown = false;
        program._page_boxClosed();
        fitRetexted();
        if (shown)
            hideCovered();
    };
    const ok = document.getElementById("msgBoxOk");
    ok.addEventListener("click", () => {
        box.close();
        closed();
    });
    box.addEventListener("cancel", (event) => {
        event.preventDefault();
        box.close();
        closed();
    });
    // OK is the box's one control: Tab keeps the focus on it, as in the window's box.
    box.addEventListener("keydown", (event) => {
        if (event.key === "Tab")
            event.preventDefault();
    });
    // A click beside OK, on the box or on the window behind it, leaves the focus on OK.
    box.addEventListener("mousedown", (event) => {
        if (event.target !== ok)
            event.preventDefault();
    });
    box.addEventListener("close", closed);

    // Ready once the texts' faces are declared as well, so that no text shows in another face
    // first: each then waits for its face.
    const loading = typeof createZnakovit === "function"
        ? Promise.all([createZnakovit(), facesDeclared]).then(([module]) => module)
        : Promise.reject(new Error("znakovit-web.js did not load"));
    loading.then((module) => {
        program = module;
        program._page_start();
        fitRetexted();
        for (const input of waiting.splice(0))
            send(...input);
        hideCovered();
        document.documentElement.dataset.ready = "";
        // After the frame that shows the program ready.
        requestAnimationFrame(() => setTimeout(() => {
            fetchTheRest();
            keepOffline();
        }));
    }, (error) => {
        // The program did not load or compile: the page says so, the console says why.
        document.getElementById("note").classList.add("said");
        console.error("Znakovit: the program did not start:", error);
    });

    // What the window shows only later, fetched once the program is ready rather than before
    // the first frame: the faces of texts not shown at start, and the pictures hidden at start.
    // A few pictures a task, so that no task holds the page long on a slow phone.
    const fetchTheRest = () => {
        for (const face of document.fonts)
            if (face.status === "unloaded")
                face.load().catch(() => {});
        const pictures = [...document.querySelectorAll("img[loading=lazy]")];
        const next = () => {
            for (const picture of pictures.splice(0, 8))
                picture.loading = "eager";
            if (pictures.length)
                setTimeout(next);
        };
        next();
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
