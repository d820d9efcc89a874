#!/usr/bin/env bash
# collatz-plot as its users meet it, on the tool's own outputs: a table of 10^6
# (plain and gzip-compressed), a records file and the path of 27 each make a
# picture of the expected size that is not blank, without a display; PNG or SVG
# by the name; every refused input and unwritable picture has its exit status
# and message, and leaves no picture behind, nor a temporary one.
#
# Usage: plot_process_test.sh COLLATZ_PLOT COLLATZ_CLI
set -uo pipefail
plot=$(realpath "$1")
cli=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# No display of any kind, and no word from the user about one.
runPlot() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$plot" "$@"
}

# WIDTH HEIGHT: the PNG is that large and has more than a few colours.
expectPicture() {
    local picture=$1 width=$2 height=$3 found
    found=$(identify -format '%m %w %h %k' "$picture" 2>&1) || { fail "$picture is no image: $found"; return; }
    read -r format foundWidth foundHeight colours <<<"$found"
    [ "$format $foundWidth $foundHeight" = "PNG $width $height" ] \
        || fail "$picture is $format $foundWidth x $foundHeight, not PNG $width x $height"
    [ "$colours" -gt 50 ] || fail "$picture is about blank: $colours colours"
}

# STATUS MESSAGE ARGS...: the exit status, the message and nothing written
# beside the input but what was there before.
expectRefusal() {
    local status=$1 message=$2
    shift 2
    local before after errors code=0
    before=$(ls -A)
    errors=$(runPlot "$@" 2>&1) || code=$?
    after=$(ls -A)
    [ "$code" -eq "$status" ] || fail "collatz-plot $* exited with $code, not $status: $errors"
    [[ $errors == *"$message"* ]] || fail "collatz-plot $* said \"$errors\", not \"$message\""
    [ "$before" = "$after" ] || fail "collatz-plot $* left files behind: $(diff <(echo "$before") <(echo "$after"))"
}

"$cli" -q -o table.txt 1000000 || fail "collatz-cli 1000000"
gzip -k table.txt
"$cli" -q --records -o records.txt 100000000 || fail "collatz-cli --records"
n=27
while :; do
    printf '%d\r\n' "$n"
    ((n == 1)) && break
    if ((n % 2)); then n=$((3 * n + 1)); else n=$((n / 2)); fi
done >path.txt

# Drawn beside the input, under its name, without a display.
runPlot steps table.txt || fail "collatz-plot steps table.txt"
expectPicture table.png 1400 800
runPlot steps table.txt.gz -o compressed.png || fail "collatz-plot steps table.txt.gz"
cmp -s table.png compressed.png || fail "the gzip-compressed table draws another picture"
runPlot records records.txt -o records.png || fail "collatz-plot records"
expectPicture records.png 1240 604
runPlot path path.txt -o path.png || fail "collatz-plot path"
expectPicture path.png 1100 640
runPlot records records.txt -o records.svg || fail "collatz-plot records -o records.svg"
grep -q '<svg' records.svg || fail "records.svg is no SVG"
grep -q '<title>Records of 3x+1, the last at n = ' records.svg || fail "records.svg lacks its title"
rm -f records.svg compressed.png

# The path of 2^1000 - 1: its title tells the numbers of hundreds of digits by
# their ends and length, and lies whole within the picture, as does a title
# of one word too wide for any line.
"$cli" -q --path "0x$(printf 'f%.0s' {1..250})" -o long-path.txt || fail "collatz-cli --path 2^1000 - 1"
runPlot path long-path.txt -o long-path.svg || fail "collatz-plot path of 2^1000 - 1 -o long-path.svg"
grep -q '<title>The path of 107150…069375 (302 digits): 12,157 steps to 1, peak 264414…440000 (478 digits) at step 1,999</title>' \
    long-path.svg || fail "long-path.svg lacks its title: $(grep -o '<title>.*</title>' long-path.svg)"
runPlot path long-path.txt -o long-path.png || fail "collatz-plot path of 2^1000 - 1"
runPlot path long-path.txt -o long-title.png -t "$(printf '7%.0s' {1..400})" || fail "collatz-plot -t 400 digits"
for picture in long-path.png long-title.png; do
    for edge in 8x44+0+0 8x44+1092+0; do
        colours=$(convert "$picture" -crop "$edge" -format %k info:)
        [ "$colours" -eq 1 ] || fail "$picture: the title reaches the edge at $edge"
    done
done
rm -f long-*

# The smallest files the tool writes draw too: one number, one record, the path of 1.
printf '1\t1\t0\r\n' >one.txt
runPlot steps one.txt -o one-steps.png || fail "collatz-plot steps of one line"
expectPicture one-steps.png 1400 800
printf 'steps\t1\t1\t0\r\npeak\t1\t1\t0\r\n' >one-record.txt
runPlot records one-record.txt -o one-record.png || fail "collatz-plot records of n = 1"
expectPicture one-record.png 1240 604
printf '1\r\n' >one-path.txt
runPlot path one-path.txt -o one-path.png || fail "collatz-plot path of 1"
expectPicture one-path.png 1100 640
rm -f one*.txt one*.png

# A refused input keeps the picture it would have replaced.
cp path.png kept.png
head -c 1000 table.txt >cut.txt
: >empty.txt
expectRefusal 2 "records.txt: line 1: not a line of a table" steps records.txt -o kept.png
expectRefusal 2 "cut.txt: line 96: cut short, it has no line end" steps cut.txt -o kept.png
expectRefusal 2 "empty.txt: line 1: the file is empty" path empty.txt -o kept.png
expectRefusal 2 "table.txt: line 1: not a records line" records table.txt -o kept.png
expectRefusal 2 "must end in .png or .svg" path path.txt -o path.jpg
expectRefusal 1 "missing.txt: cannot open: No such file or directory" steps missing.txt
expectRefusal 1 "no-folder/p.png: cannot write" path path.txt -o no-folder/p.png
expectRefusal 2 "collatz-plot: pie: no such picture; the pictures are steps, records and path" pie path.txt
expectRefusal 2 "collatz-plot: pie: no such picture" -o pie.png pie path.txt

# Past a file-size limit the picture is refused in the system's words, not
# ended by the limit's signal, and the one it was to replace stays whole.
for picture in kept.png kept.svg; do
    (
        ulimit -f 8
        failures=0
        expectRefusal 1 "collatz-plot: $picture: cannot write: File too large" path path.txt -o "$picture"
        exit "$failures"
    ) || fail "collatz-plot -o $picture past a file-size limit"
done
cmp -s path.png kept.png || fail "a refused input or picture changed the picture it was to replace"

# Help that never reached its reader is a failure, as a picture that was not written is.
for option in --help --version; do
    errors=$("$plot" "$option" 2>&1 >/dev/full)
    code=$?
    [ "$code" -eq 1 ] && [[ "$errors" == "collatz-plot: write error"* ]] ||
        fail "collatz-plot $option into a full disk: status $code, '$errors'"
done

[ "$failures" -eq 0 ] || exit 1
echo "collatz-plot: all pictures and refusals as expected"
