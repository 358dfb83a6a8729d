"""The screen tour's index page (scripts/play --tour): out/screens/index.html from the tour's route,
the player's log and the content server's log.

    python3 scripts/tourindex.py [--known LIST] [--run whole|sections] ROUTE PLAYER_LOG SERVER_LOG SCREENS_DIR

Every shot of the route (its "shot NAME SCREEN" lines, numbered in their order) gets its picture
NN-NAME.png with its name, its section, the taps that led there (the route's tap and typing lines
since the shot before), the legibility check's findings and the game server's requests that came
since the shot before, with their replies (the server's answer lines; a request and a shot are
put in order by the machine's monotonic clock, which both logs give). A shot not taken, or whose
file is missing, says so in place of its picture; a picture the browser cannot decode says so once
the page has loaded (each figure's data-decoded then reads "yes" or "no").

LIST (scripts/play gives scripts/tour-known.txt) holds the findings known and not yet mended, one a
line: "SCREEN PATH RULE" (the shot's name, the object's path, the rule; the path is what stands
between the two), '#' lines and blank lines left out. A finding in the list is known and fails
nothing; a finding not in it is new; a listed finding on a screen the tour took that no longer
appears there is mended and must leave the list, so the list only shrinks. Listed findings of
screens this route has no shot of (a run of some sections only) are not judged. A line that starts
with "~" is a finding that comes and goes between runs (a screen pictured before it stands
still): known when it appears, never judged mended. A finding that stands only in the account one
kind of run plays on is marked with that run after the "~" (if any): "whole:" for a run from a first
start (the whole tour: one account through the tutorial and every section after it), "sections:"
for a run of sections alone on an account past the tutorial (as a new output folder makes it, and
each of the tour's tests runs one section); --run names this run's kind, and a line marked for the
other kind (or for any, without --run) is left out of the judging.
Prints a summary; exits 0 only when every shot was taken with its file, the check found nothing
new, no listed finding was mended and every request was answered, 1 otherwise (2 on bad
arguments or a malformed list)."""
import html
import os
import re
import sys

SHOT = re.compile(r"^shot\s+(\S+)\s+(\S+)\s*$")
SECTION = re.compile(r"^section\s+(\S+)\s*$")
ROAD = re.compile(r"^Road route: (.*?)(?: at [0-9.]+ s)?$")
TAKEN = re.compile(r"^shot (\S+) of (\S+) taken(?:: (\S+)|, no screen folder), (\d+) finding\(s\) .*monotonic ([0-9.]+)\)$")
NOT_TAKEN = re.compile(r"^shot (\S+) not taken \((.*)\)$")
FINDING = re.compile(r"^finding on (\S+): (.*)$")
# A finding's text: the object's path, the rule and what the check saw.
BREAKS = re.compile(r'^(.*) breaks "([a-z-]+)"(?:: (.*))?$')
# The legibility check's rules (tools/screencheck/ScreenCheck.h).
RULES = {"text-off-screen", "text-outside-widget", "text-overlap", "raw-key", "undefined", "empty-caption",
         "blank-button", "covered-text", "number-without-caption", "text-over-other-plate", "no-backdrop",
         "missing-sprite", "check-failed", "blank-picture", "placeholder-picture", "merged-plates", "none-chosen",
         "whole-atlas-flipbook", "hidden-picture", "plate-like-ground", "tap-through"}
SHOT_NAME = re.compile(r"^[a-z0-9][a-z0-9-]*$")
TAPPED = re.compile(r"^(\S+) on (\S+) tapped at ([0-9.-]+,[0-9.-]+), tick (\d+)")
TYPED = re.compile(r"^typed (\".*\"), Done tapped")
GIVEN_UP = re.compile(r"^section (\S+): (.*) not reached within (.*)$")
REQUEST = re.compile(r"^game server: (CS_[A-Z0-9_]+|\?) ")
ANSWER = re.compile(r"^game server: answer #(\d+) to (\S+): (.*) \(received at monotonic ([0-9.]+)\)$")
# Requests the client sends on its own every few seconds, whatever the screen: counted, not listed.
BACKGROUND = {"CS_PING"}
# The kinds of run a known finding may be marked with ("whole:", "sections:").
RUNS = ("whole", "sections")


def read_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def route_shots(path):
    """[(number, name, screen, section)] of the route's shots in order."""
    shots, section = [], ""
    for line in read_lines(path):
        line = line.split("#", 1)[0].strip()
        if m := SECTION.match(line):
            section = m.group(1)
        elif m := SHOT.match(line):
            shots.append((len(shots) + 1, m.group(1), m.group(2), section))
    return shots


def player_events(path):
    """Per shot name: {taps, findings, at, file, missing reason}; and the sections given up."""
    events, taps, given_up = {}, [], []
    for line in read_lines(path):
        m = ROAD.match(line)
        if not m:
            continue
        text = m.group(1)
        if t := TAPPED.match(text):
            taps.append(f"{t.group(1)} on {t.group(2)} at {t.group(3)} (tick {t.group(4)})")
        elif t := TYPED.match(text):
            taps.append(f"typed {t.group(1)}, Done")
        elif t := FINDING.match(text):
            events.setdefault(t.group(1), {}).setdefault("findings", []).append(t.group(2))
        elif t := TAKEN.match(text):
            shot = events.setdefault(t.group(1), {})
            shot.update(taken=True, taps=taps, at=float(t.group(5)), file=t.group(3))
            taps = []
        elif t := NOT_TAKEN.match(text):
            events.setdefault(t.group(1), {}).update(taken=False, why=t.group(2))
        elif t := GIVEN_UP.match(text):
            given_up.append(f"{t.group(1)}: {t.group(2)} not reached within {t.group(3)}")
    return events, given_up


class ListError(Exception):
    pass


def read_known(path, run=None):
    """{(screen, path, rule): (line number, comes and goes)} of the list of known findings that
    stand in a run of the kind `run` (the lines marked for another kind left out); ListError names
    the line."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise ListError(f"{path}: the list of known findings cannot be read ({e})")
    known, listed = {}, {}
    for number, line in enumerate(lines, 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        wavers = text.startswith("~")
        if wavers:
            text = text[1:].strip()
        where = f"{path} line {number}"
        marked = None
        if text.split(maxsplit=1)[0].endswith(":"):
            mark, _, text = text.partition(":")
            if mark not in RUNS:
                raise ListError(f'{where}: "{mark}:" is no kind of run ({", ".join(r + ":" for r in RUNS)})')
            marked, text = mark, text.strip()
        fields = text.split()
        if len(fields) < 3:
            raise ListError(f'{where}: a known finding is "SCREEN PATH RULE", not "{text}"')
        screen, rule = fields[0], fields[-1]
        object_path = text[len(screen):len(text) - len(rule)].strip()
        if not SHOT_NAME.match(screen):
            raise ListError(f'{where}: "{screen}" is no shot name (lower-case letters, digits and \'-\')')
        if rule not in RULES:
            raise ListError(f'{where}: "{rule}" is no rule of the check ({", ".join(sorted(RULES))})')
        key = (screen, object_path, rule)
        # The same finding once for every run, or once for each kind.
        for before, before_mark in listed.get(key, []):
            if before_mark is None or marked is None or before_mark == marked:
                raise ListError(f"{where}: the same finding as line {before}")
        listed.setdefault(key, []).append((number, marked))
        if marked is None or marked == run:
            known[key] = (number, wavers)
    return known


def finding_key(screen, text):
    """(screen, path, rule) of a finding's logged text; None when it does not read as one."""
    m = BREAKS.match(text)
    return (screen, m.group(1), m.group(2)) if m else None


def judge(events, shots, known):
    """The findings judged against the list: {shot name: [(text, known)]}, and the new and mended
    ones as lines for the summary."""
    judged, new, mended, seen = {}, [], [], set()
    for _number, name, _screen, _section in shots:
        for text in events.get(name, {}).get("findings", []):
            key = finding_key(name, text)
            listed = key in known
            if listed:
                seen.add(key)
            else:
                new.append(f"new finding on {name}: {text}")
            judged.setdefault(name, []).append((text, listed))
    taken = {name for _n, name, _s, _sec in shots if events.get(name, {}).get("taken")}
    for key, (number, wavers) in sorted(known.items(), key=lambda item: item[1][0]):
        if key[0] in taken and key not in seen and not wavers:
            mended.append(f'{key[0]} {key[1]} {key[2]} (line {number}) mended: remove it from '
                          f"scripts/tour-known.txt")
    return judged, new, mended


def server_requests(path):
    """[(number, name, replies text, received at or None, answered)] of the game server's requests."""
    names, answers = [], {}
    for line in read_lines(path):
        if m := ANSWER.match(line):
            answers[int(m.group(1))] = (m.group(3), float(m.group(4)))
        elif m := REQUEST.match(line):
            names.append(m.group(1))
    requests = []
    for number, name in enumerate(names, 1):
        replies, at = answers.get(number, ("no answer logged", None))
        answered = at is not None and replies != "not answered"
        requests.append((number, name, replies, at, answered))
    return requests


PAGE_HEAD = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Screen tour</title>
<style>
body { font-family: sans-serif; margin: 1em 2em; background: #f4f4f4; }
section.screen { background: #fff; margin: 1em 0; padding: 0.5em 1em; border: 1px solid #ccc; }
section.screen img { max-width: 100%; border: 1px solid #888; }
.missing, .bad, .undecoded { color: #a00; font-weight: bold; }
.good { color: #060; }
.known { color: #666; }
ul { margin: 0.2em 0; }
td, th { padding: 0 0.6em; text-align: left; }
</style></head><body>
"""

# Marks each figure once the page has loaded: a picture the browser could not decode says so.
PAGE_TAIL = """<script>
window.addEventListener("load", function () {
  document.querySelectorAll("figure[data-picture]").forEach(function (figure) {
    var img = figure.querySelector("img");
    var decoded = img !== null && img.complete && img.naturalWidth > 0;
    figure.dataset.decoded = decoded ? "yes" : "no";
    if (!decoded) {
      var note = document.createElement("p");
      note.className = "undecoded";
      note.textContent = "The picture " + figure.dataset.picture + " could not be shown.";
      figure.appendChild(note);
    }
  });
  document.body.dataset.loaded = "yes";
});
</script>
</body></html>
"""


def items(entries):
    if not entries:
        return "<p>none</p>\n"
    return "<ul>\n" + "".join(f"<li>{html.escape(e)}</li>\n" for e in entries) + "</ul>\n"


def finding_items(findings):
    """The findings of a screen, the known ones marked so and the new ones standing out."""
    return "<ul>\n" + "".join(
        f'<li class="known">[known] {html.escape(text)}</li>\n' if listed else
        f'<li class="bad">[new] {html.escape(text)}</li>\n' for text, listed in findings) + "</ul>\n"


def finding_state(findings):
    new = sum(1 for _text, listed in findings if not listed)
    return f"{new} new, {len(findings) - new} known finding(s)"


def main(argv):
    known_path, run = None, None
    while len(argv) > 2 and argv[1] in ("--known", "--run"):
        if argv[1] == "--known":
            known_path = argv[2]
        elif argv[2] in RUNS:
            run = argv[2]
        else:
            print(f'tour: --run is {" or ".join(RUNS)}, not "{argv[2]}"', file=sys.stderr)
            return 2
        argv = argv[:1] + argv[3:]
    if len(argv) != 5:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    route, player_log, server_log, screens = argv[1:]
    try:
        known = read_known(known_path, run) if known_path else {}
    except ListError as e:
        print(f"tour: {e}", file=sys.stderr)
        return 2
    # A route without a shot (the tutorial's section alone) is judged by its requests; one that
    # cannot be read is no tour.
    if not os.path.isfile(route):
        print(f"tour: the route {route} cannot be read", file=sys.stderr)
        return 2
    shots = route_shots(route)
    events, given_up = player_events(player_log)
    judged, new, mended = judge(events, shots, known)
    requests = server_requests(server_log)
    unanswered = [f"#{n} {name} ({replies})" for n, name, replies, _at, answered in requests if not answered]
    not_reached, missing, findings_total, screens_with_findings = [], [], 0, []
    body = []
    previous_at = float("-inf")
    for number, name, screen, section in shots:
        file_name = f"{number:02d}-{name}.png"
        event = events.get(name, {})
        taken = event.get("taken", False)
        findings = judged.get(name, [])
        findings_total += len(findings)
        if any(not listed for _text, listed in findings):
            screens_with_findings.append(name)
        part = [f'<section class="screen" id="{html.escape(name)}">\n',
                f"<h2>{number:02d} {html.escape(name)}</h2>\n",
                f"<p>Section {html.escape(section or '(before the first section)')}; screen object "
                f"<code>{html.escape(screen)}</code></p>\n"]
        if not taken:
            not_reached.append(name)
            why = event.get("why", "the run ended before it")
            part.append(f'<p class="missing">Not reached: {html.escape(why)}; no picture.</p>\n')
        elif not os.path.isfile(os.path.join(screens, file_name)):
            missing.append(file_name)
            part.append(f'<p class="missing">The picture {html.escape(file_name)} is missing.</p>\n')
        else:
            part.append(f'<figure data-picture="{html.escape(file_name)}">'
                        f'<img src="{html.escape(file_name)}" alt="{html.escape(name)}">'
                        f"<figcaption>{html.escape(name)}</figcaption></figure>\n")
        part.append("<h3>Legibility check</h3>\n")
        part.append(finding_items(findings) if findings else '<p class="good">no finding</p>\n')
        part.append("<h3>Taps that led here</h3>\n" + items(event.get("taps", [])))
        at = event.get("at")
        if taken and at is not None:
            mine = [r for r in requests if r[3] is not None and previous_at < r[3] <= at]
            previous_at = at
            listed = [f"{name_} → {replies}" + ("" if ok else "  [NOT ANSWERED]")
                      for _n, name_, replies, _at, ok in mine if name_ not in BACKGROUND]
            part.append("<h3>Requests and replies</h3>\n" + items(listed))
        part.append("</section>\n")
        body.append("".join(part))

    taken_count = len(shots) - len(not_reached)
    known_count = findings_total - len(new)
    good = not not_reached and not missing and not new and not mended and not unanswered
    summary = [f"screens: {taken_count} of {len(shots)} taken" +
               (f"; not reached: {', '.join(not_reached)}" if not_reached else ""),
               f"missing pictures: {', '.join(missing) if missing else 'none'}",
               f"legibility findings: {len(new)} new, {known_count} known, {len(mended)} mended" +
               (f"; new on {', '.join(screens_with_findings)}" if screens_with_findings else "")]
    summary += new + mended
    summary += [f"game server requests: {len(requests)}, not answered: {len(unanswered)}" +
                (f" ({', '.join(unanswered)})" if unanswered else "")]
    summary += [f"section given up: {g}" for g in given_up]
    head = ["<h1>Screen tour</h1>\n", f'<p class="{"good" if good else "bad"}">' +
            ("Every screen reached, no new finding, none mended still listed, every request answered."
             if good else "The tour is not clean.") + "</p>\n", items(summary), "<h2>Screens</h2>\n<table>\n"]
    for number, name, _screen, _section in shots:
        state = "not reached" if name in not_reached else "missing picture" if f"{number:02d}-{name}.png" in missing \
            else finding_state(judged.get(name, []))
        head.append(f'<tr><td>{number:02d}</td><td><a href="#{html.escape(name)}">{html.escape(name)}</a></td>'
                    f"<td>{html.escape(state)}</td></tr>\n")
    head.append("</table>\n")
    os.makedirs(screens, exist_ok=True)
    with open(os.path.join(screens, "index.html"), "w", encoding="utf-8") as f:
        f.write(PAGE_HEAD + "".join(head) + "".join(body) + PAGE_TAIL)
    for name, findings in judged.items():
        for text, listed in findings:
            if listed:
                print(f"tour: known finding on {name}: {text}")
    for line in summary:
        print("tour: " + line)
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
