#!/usr/bin/python3
# Reads Знаковит's window through AT-SPI, as a screen reader does: finds the letters by
# name, presses one through its action interface and checks that it is then selected
# and that its name picture is shown and announced. Then enters the truths by their button
# and moves the focus onto a letter of one row, then of another, checking each time that
# the letter is focused and announced as such, that its row is framed and that the label
# reads the row's sentence.
#   a11y.py [EXCERPT_FILE]
import sys
import time

import pyatspi
from gi.repository import GLib

STATES = {pyatspi.STATE_SHOWING: "showing", pyatspi.STATE_SELECTED: "selected",
          pyatspi.STATE_SELECTABLE: "selectable", pyatspi.STATE_FOCUSED: "focused"}


def wait_for(what, test, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        # Let the events queued for our listener arrive.
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)
    sys.exit(f"FAIL: {what}")


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name in ("znakovit", "Знаковит"):
            return app
    return None


def describe(node):
    states = node.getState()
    names = [n for s, n in STATES.items() if states.contains(s)]
    return f"[{node.getRoleName()}] {node.name!r} {' '.join(names)}"


app = wait_for("the program on the AT-SPI bus", find_app)
window = wait_for("its window", lambda: app.getChildCount() and app[0])
print("window:", describe(window))
if window.getRoleName() not in ("window", "frame") or window.name != "Знаковит 1.7":
    sys.exit("FAIL: the window is not a window named by its title")

children = list(window)
by_name = {c.name: c for c in children}
for name in ("Азъ", "Боги", "Ижа"):
    if name not in by_name:
        sys.exit(f"FAIL: no letter named {name}")
for c in children:
    if c.name in ("lstMix", "lstMix2") or c.getRoleName() in ("list", "table", "frame"):
        sys.exit(f"FAIL: an unseen control in the tree: {describe(c)}")

# The buttons and options are read as Qt reads its own; a hidden one offers no action.
for name, role, shown in (("К Азбучным Истинам", "push button", True),
                          ("Провериться", "push button", True),
                          ("По горизонтали", "radio button", False)):
    control = by_name.get(name)
    if control is None or control.getRoleName() != role:
        sys.exit(f"FAIL: no {role} named {name}")
    actions = control.queryAction()
    offered = [actions.getName(i) for i in range(actions.nActions)]
    print(f"actions of {name}:", offered)
    if bool(offered) != shown:
        sys.exit(f"FAIL: {name} offers {offered}")

target = by_name["Вѣди"]
if target.getState().contains(pyatspi.STATE_SELECTED):
    sys.exit("FAIL: the letter is selected before it is pressed")

announced = []
pyatspi.Registry.registerEventListener(
    lambda e: announced.append((e.source.name, e.type, e.detail1)), "object:state-changed")

watched = [by_name[n] for n in ("Азъ", "Вѣди", "Ижа")] + \
    [c for c in children if c.name.startswith("В –")]
before = [describe(c) for c in [window] + watched]

action = target.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
print("actions of Вѣди:", names)
if "Press" not in names:
    sys.exit("FAIL: the letter has no press action")
action.doAction(names.index("Press"))

wait_for("the pressed letter selected",
         lambda: target.getState().contains(pyatspi.STATE_SELECTED))
picture = wait_for("its name picture shown", lambda: next(
    (c for c in window if c.getState().contains(pyatspi.STATE_SHOWING)
     and c.name.startswith("В – Вѣди")), None))
# The name picture announces that it is now shown. The letter's own change of state is
# announced by the program, but Qt 6.4's bridge passes on no change of "selected"; a
# reader learns it from the letter's state, checked above.
wait_for("the name picture announced",
         lambda: ("В – Вѣди (в)", "object:state-changed:showing", 1) in announced)
others = [c.name for c in window if c is not target and c.getRoleName() == "image"
          and c.getState().contains(pyatspi.STATE_SELECTED)]
if others:
    sys.exit(f"FAIL: other letters selected too: {others}")
after = [describe(c) for c in [window] + watched]

report = ["before the press of Вѣди:"] + ["  " + line for line in before] + \
         ["after it:"] + ["  " + line for line in after] + \
         [f"announced: {announced}", f"name picture shown: {describe(picture)}"]
print("\n".join(report))

# The truths as a screen reader reaches them: the reader presses the button, then moves its
# focus from letter to letter. The focus arriving on a letter is the pointer arriving there,
# so the letter's line is framed (read as selected) and its sentence is shown in a label.
letters = [c for c in children if c.getRoleName() == "image" and
           "Press" in [c.queryAction().getName(i) for i in range(c.queryAction().nActions)]]
if len(letters) != 49:
    sys.exit(f"FAIL: {len(letters)} letters offer a press, not 49")
# The first letters of rows 2 and 4, whose lines the focus is to open.
firsts = {2: "Како", 4: "Ци"}
if any(letters[7 * row].name != name for row, name in firsts.items()):
    sys.exit(f"FAIL: the letters are not in the grid's order: {[c.name for c in letters]}")
# The labels shown in study, by their objects' paths on the bus: their texts change.
labels_before = {c.path for c in window if c.getRoleName() == "label"
                 and c.getState().contains(pyatspi.STATE_SHOWING)}

focused = []
pyatspi.Registry.registerEventListener(
    lambda e: focused.append((e.source.name, e.type, e.detail1)),
    "object:state-changed:focused", "focus:")

truths = by_name["К Азбучным Истинам"].queryAction()
truths.doAction([truths.getName(i) for i in range(truths.nActions)].index("Press"))
options = [by_name[n] for n in ("По горизонтали", "По вертикали", "По диагонали")]
wait_for("the direction options shown", lambda: all(
    o.getState().contains(pyatspi.STATE_SHOWING) for o in options))
if not options[0].getState().contains(pyatspi.STATE_CHECKED):
    sys.exit("FAIL: «По горизонтали» is not checked on entering the truths")
# The label of the truths is the one the button showed.
truth_label = wait_for("the label of the truths shown", lambda: next(
    (c for c in window if c.getRoleName() == "label" and c.path not in labels_before
     and c.getState().contains(pyatspi.STATE_SHOWING)), None))


# Read as a reader reads it: through its text where it offers one, else its name.
try:
    truth_text = truth_label.queryText()
    read_by = "its text"
except NotImplementedError:
    truth_text = None
    read_by = "its name"


def label_text():
    return truth_text.getText(0, -1) if truth_text else truth_label.name


def focus_on(letter):
    action = letter.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "SetFocus" in names:
        action.doAction(names.index("SetFocus"))
        return "its SetFocus action"
    if not letter.queryComponent().grabFocus():
        sys.exit(f"FAIL: {letter.name} takes the focus neither by action nor by grabFocus")
    return "grabFocus"


def framed():
    return [c.name for c in letters if c.getState().contains(pyatspi.STATE_SELECTED)]


shown = []
for row in (2, 4):
    letter = letters[7 * row]
    previous = label_text()
    how = focus_on(letter)
    wait_for(f"{letter.name} focused",
             lambda: letter.getState().contains(pyatspi.STATE_FOCUSED))
    wait_for(f"the focus on {letter.name} announced",
             lambda: (letter.name, "object:state-changed:focused", 1) in focused)
    sentence = wait_for(f"the sentence of row {row} shown", lambda: (
        label_text() not in ("", previous) and label_text()))
    line = [c.name for c in letters[7 * row:7 * row + 7]]
    wait_for(f"row {row} framed and only it", lambda: framed() == line)
    shown.append(f"focus on {letter.name} (row {row}) by {how}: {describe(letter)}")
    shown.append(f"  framed (selected): {', '.join(framed())}")
    shown.append(f"  the label, read by {read_by}: {sentence!r}")
announced_focus = [f for f in focused if f[1] != "object:state-changed:focused" or f[2] == 1]
shown.append(f"focus announced: {announced_focus}")
print("\n".join(shown))
report += ["the truths, by the focus:"] + ["  " + line for line in shown]

if len(sys.argv) > 1:
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("\n".join(report) + "\n")
print("PASS: the letter is read, pressed, selected and its name shown through AT-SPI;")
print("      the focus on a letter shows its row's sentence and frames the row")
