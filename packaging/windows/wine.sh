# Wine for trying the Windows build on Linux: a private prefix, so that the user's own
# ~/.wine stays untouched, where Arial and Times New Roman are the Liberation fonts
# (their metric twins), as a Windows machine would have them. No font is copied anywhere.
# shellcheck shell=bash

# Makes (once) and selects the prefix in the given folder.
wine_prefix() {
    local lock
    export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all
    # No Mono or Gecko download offer: the program needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    [ -f "$WINEPREFIX/.znakovit" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Test programs run side by side: one makes the prefix while the others wait.
    exec {lock}>"$WINEPREFIX.lock"
    flock "$lock"
    if [ -f "$WINEPREFIX/.znakovit" ]; then
        exec {lock}>&-
        return 0
    fi
    # Wine's first start in a new prefix once failed without a word in CI, so every step
    # now says what failed and what Wine printed, and a prefix left unfinished is made once
    # more from nothing.
    if ! wine_make_prefix; then
        echo "Wine: the new prefix $WINEPREFIX was left unfinished; making it once more" >&2
        if ! wine_make_prefix; then
            exec {lock}>&-
            echo "Wine: the prefix $WINEPREFIX could not be made" >&2
            return 1
        fi
    fi
    touch "$WINEPREFIX/.znakovit"
    exec {lock}>&-
}

# One step of a prefix's making, its output kept back unless it fails. The output goes to a
# file, not a pipe, which the Wine server that the step leaves running would hold open.
wine_step() {
    local log status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "Wine: '$*' failed (exit status $status)$([ -s "$log" ] && echo '; it printed:')" >&2
        tail -n 20 "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}

# Makes the prefix anew: Wine's own start, its fonts and the settings the program is tried
# with. Fails at the first step that does.
wine_make_prefix() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    wine_step wineboot --init || return 1
    # Wine's own fonts (fonts-wine: Tahoma for title bars, Marlett for their buttons), which
    # Debian's Wine leaves out of a new prefix.
    wine_step ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    local key='HKCU\Software\Wine\Fonts\Replacements'
    wine_step wine reg add "$key" /v Arial /d "Liberation Sans" /f || return 1
    wine_step wine reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f || return 1
    # Windows draws the title bar with its close box, whether or not a window manager runs.
    wine_step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f || return 1
    wine_step wineserver --wait
}

# Says, in one sentence, how to run under a virtual display when there is no display here.
wine_needs_display() {
    if [ -z "${DISPLAY:-}" ]; then
        echo "There is no X display here for Wine; run it under a virtual one: xvfb-run -a -s '-screen 0 2560x1440x24' $*" >&2
        exit 1
    fi
}
