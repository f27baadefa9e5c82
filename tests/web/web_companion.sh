#!/usr/bin/env bash
# The web companion end to end: a demo roster goes up with web sync, brackwell-web
# serves it on a free loopback port, curl signs golfers in, posts a score and signs
# up for an event, and web sync brings the score into the roster as an internet score.
# Usage: web_companion.sh BRACKWELL_CLI BRACKWELL_WEB
set -u
source "$(dirname "$0")/../cli/lib.bash" "$1"
WEB="$2"
JAR="$HOME_DIR/golfer.jar"
ADMIN_JAR="$HOME_DIR/admin.jar"
SERVER_PID=
stop_server() {
    if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; fi
    SERVER_PID=
}
trap 'stop_server; rm -rf "$HOME_DIR"' EXIT

# ---- the roster and its first synchronization
bw demo --golfers 6 --scores 10 >/dev/null
bw calc DEMO >/dev/null
bw roster options DEMO --internet no >/dev/null
expect_error "a roster not put on the web is not synchronized" "not put on the web" bw web sync DEMO
bw roster options DEMO --internet yes --web-org-name "Oak & Pine <GC>" >/dev/null
bw golfer edit DEMO 1001 --web-access yes --password birdie7 >/dev/null
bw golfer edit DEMO 1002 --web-access no --password eagle99 >/dev/null
expect_ok "first sync" bw web sync DEMO
expect_contains "golfers with web access go up" "Golfers: 5 changed"
expect_ok "second sync" bw web sync DEMO
expect_contains "a second sync changes nothing" "No changes."
grep -q birdie7 "$HOME_DIR/webstore.db" && fail "the store holds a password in clear"

# ---- the server
echo "club-secretary-9" | "$WEB" admin --home "$HOME_DIR" --set-password >/dev/null ||
    fail "admin --set-password"
"$WEB" serve --home "$HOME_DIR" --listen 127.0.0.1:0 >"$HOME_DIR/server.out" 2>&1 &
SERVER_PID=$!
for _ in $(seq 1 100); do
    grep -qs '^Listening on ' "$HOME_DIR/server.out" && break
    sleep 0.1
done
URL=$(sed -n 's/^Listening on \(.*\)\/$/\1/p' "$HOME_DIR/server.out")
[ -n "$URL" ] || { fail "the server did not start: $(cat "$HOME_DIR/server.out")"; finish; }

# get PATH [JAR]: the page into $PAGE, its status into $STATUS.
get() {
    local jar=${2:-$JAR}
    STATUS=$(curl -g -s -o "$HOME_DIR/page" -w '%{http_code}' -c "$jar" -b "$jar" "$URL$1")
    PAGE=$(cat "$HOME_DIR/page")
}
# post PATH JAR CURL_ARGS...: a form; status and page as for get.
post() {
    local path=$1 jar=$2; shift 2
    STATUS=$(curl -g -s -o "$HOME_DIR/page" -w '%{http_code}' -c "$jar" -b "$jar" "$@" "$URL$path")
    PAGE=$(cat "$HOME_DIR/page")
}
token() { grep -o 'name="csrf" value="[0-9a-f]*"' <<<"$PAGE" | head -1 | sed 's/.*value="//;s/"$//'; }
expect_status() { [ "$STATUS" = "$2" ] || fail "$1: status $STATUS, expected $2"; }
expect_page() { grep -qF -- "$2" <<<"$PAGE" || fail "$1: page lacks '$2'"; }

get /
expect_status "index" 200
expect_page "the club's name is escaped" "Oak &amp; Pine &lt;GC&gt;"
expect_page "pages work on a phone" 'name="viewport"'

# Signing in: a wrong password and a golfer without web access are refused alike.
get /login
T=$(token)
post /login "$JAR" -d "csrf=$T" -d id=1001 -d password=wrong
expect_status "wrong password" 403
expect_page "wrong password" "The ID number or the password is wrong."
post /login "$JAR" -d "csrf=$T" -d id=1002 -d password=eagle99
expect_status "golfer without web access" 403
post /login "$JAR" -d id=1001 -d password=birdie7
expect_status "sign-in without the form's token" 403
post /login "$JAR" -d "csrf=$T" -d id=1001 -d password=birdie7
expect_status "sign-in" 303
grep -q 'bw_session.*' "$JAR" || fail "no session cookie"
curl -s -D - -o /dev/null -c "$HOME_DIR/x.jar" -b "$HOME_DIR/x.jar" -d "csrf=$T" \
    --cookie "bw_form=$T" -d id=1001 -d password=birdie7 "$URL/login" |
    grep -qi '^Set-Cookie: bw_session=[0-9a-f]\{64\}; Path=/; HttpOnly; SameSite=Strict' ||
    fail "the session cookie is not a 256-bit HttpOnly SameSite=Strict cookie"

get /me
expect_status "golfer page" 200
expect_page "golfer page names the golfer" "Andrew Carver"
INDEX_BEFORE=$(grep -o '<strong id="index">[^<]*' <<<"$PAGE" | sed 's/.*>//')
[ -n "$INDEX_BEFORE" ] || fail "the golfer page shows no index"
expect_page "course handicaps" "Course handicaps"
expect_page "used scores are marked" 'class="used"'
expect_page "the calculation's steps" "How the index is made"

# Posting: the form's token is required; bad input stores nothing.
get /post
T=$(token)
TEE=$(grep -o '<option value="[0-9]*:[0-9]"' <<<"$PAGE" | head -1 | sed 's/.*value="//;s/"$//')
TODAY=$(date +%Y-%m-%d)
post /post "$JAR" -d "date=$TODAY" -d "tee=$TEE" -d score=72
expect_status "a score without the form's token" 403
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" --data-urlencode "score=$(printf '7\xff')"
expect_status "bad UTF-8" 400
post /post "$JAR" -d "csrf=0000000000000000000000000000000000000000000000000000000000000000" \
    -d "date=$TODAY" -d "tee=$TEE" -d score=72
expect_status "a forged token" 403
post /post "$JAR" -d "csrf=$T" -d "date=2099-01-01" -d "tee=$TEE" -d score=72
expect_status "a date in the future" 400
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=99:1" -d score=72
expect_status "a tee not offered" 400
get /me
grep -qF "Scores posted here" <<<"$PAGE" && fail "refused postings were stored"
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" -d score=72 -d id=1003
expect_status "posting" 303
get /me
expect_page "the posted score waits" "pending"
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" -d score=72
expect_status "the same score again (refused at the sync)" 303
HOLES=$(printf '5,%.0s' $(seq 1 17))5
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" -d "holes=5,5,5"
expect_status "too few holes" 400
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" -d "holes=$HOLES" -d score=90
expect_status "score and holes both" 400
post /post "$JAR" -d "csrf=$T" -d "date=$TODAY" -d "tee=$TEE" -d "holes=$HOLES"
expect_status "a hole-by-hole card" 303

# Hostile paths and sizes.
get "/page/..%2F..%2Fetc%2Fpasswd"
expect_status "a page name leaving the folder" 404
STATUS=$(curl -s -o /dev/null -w '%{http_code}' -b "$JAR" -H "X-Long: $(head -c 20000 /dev/zero | tr '\0' a)" "$URL/me")
[ "$STATUS" -ge 400 ] || fail "a long header was taken: $STATUS"
STATUS=$(head -c 100000 /dev/zero | tr '\0' a | curl -s -o /dev/null -w '%{http_code}' -b "$JAR" \
    --data-binary @- "$URL/post")
[ "$STATUS" -ge 400 ] || fail "a long body was taken: $STATUS"

# ---- published pages: saved text pages go up, are replaced whole and come down
mkdir -p "$HOME_DIR/FRData"
printf 'Ladder <top>\r\n1. Carver & Co\r\n' >"$HOME_DIR/ladder.txt"
bw page save --folder "$HOME_DIR/FRData" --name "Ladder" --type text --text-file "$HOME_DIR/ladder.txt" >/dev/null
expect_ok "publish" bw web publish
expect_contains "the page goes up" "1 pages published, 0 removed"
expect_ok "publish again" bw web publish
expect_contains "an unchanged page is left" "0 pages published, 0 removed"
get /
PAGE_LINK=$(grep -o 'href="/page/[^"]*"' <<<"$PAGE" | head -1 | sed 's/href="//;s/"$//')
[ -n "$PAGE_LINK" ] || fail "the index lists no page"
get "$PAGE_LINK"
expect_status "a published page" 200
expect_page "its text is escaped" "Ladder &lt;top&gt;"
bw page delete --folder "$HOME_DIR/FRData" --name "Ladder" >/dev/null
expect_ok "publish after a deletion" bw web publish
expect_contains "the page comes down" "0 pages published, 1 removed"
get "$PAGE_LINK"
expect_status "a page taken down" 404

# ---- the secretary makes a sheet; the golfer signs up, withdraws and signs up again
get /admin "$ADMIN_JAR"
get /admin/login "$ADMIN_JAR"
T=$(token)
post /admin/login "$ADMIN_JAR" -d "csrf=$T" -d password=club-secretary-9
expect_status "secretary's sign-in" 303
get /admin "$ADMIN_JAR"
AT=$(token)
TOMORROW=$(date -d tomorrow +%Y-%m-%dT%H:%M)
post /admin/sheets "$JAR" -d "csrf=$AT" -d "event=Club Cup" -d "date=$TODAY" -d "closes=$TOMORROW"
expect_status "a golfer's session cannot make sheets" 403
post /admin/sheets "$ADMIN_JAR" -d "csrf=$AT" --data-urlencode "event=$(printf 'Bad\xc3\x28Cup')" \
    -d "date=$TODAY" -d "closes=$TOMORROW"
expect_status "a sheet named in bad UTF-8" 400
post /admin/sheets "$ADMIN_JAR" -d "csrf=$AT" -d "event=$(head -c 300 /dev/zero | tr '\0' x)" \
    -d "date=$TODAY" -d "closes=$TOMORROW"
expect_status "an overlong field" 400
get /admin "$ADMIN_JAR"
grep -qF "/admin/sheets/1" <<<"$PAGE" && fail "a refused sheet was stored"
post /admin/sheets "$ADMIN_JAR" -d "csrf=$AT" -d "event=<b>Club Cup</b>" -d "date=$TODAY" \
    -d "closes=$TOMORROW" -d limit=1
expect_status "new sheet" 303
get /sheets
expect_page "the event is escaped" "&lt;b&gt;Club Cup&lt;/b&gt;"
T=$(token)
post /sheets/1/signup "$JAR" -d "csrf=$T"
expect_status "sign-up" 303
post /sheets/1/signup "$JAR" -d "csrf=$T"
expect_status "a second sign-up" 409
post /sheets/1/withdraw "$JAR" -d "csrf=$T"
expect_status "withdrawal" 303
post /sheets/1/signup "$JAR" -d "csrf=$T"
expect_status "signing up again" 303
get /sheets
expect_page "the golfer is on the sheet" "you among them"

# ---- the score comes into the roster
expect_ok "sync with a pending score" bw web sync DEMO
expect_contains "the scores are accepted, the repeated one refused" "2 accepted, 1 refused"
expect_ok "sync again" bw web sync DEMO
expect_contains "a second sync changes nothing" "No changes."
expect_ok "score list" bw score list DEMO 1001
grep -q "72I" <<<"$OUT" || fail "the roster lacks the internet score: $OUT"
expect_ok "score list of another golfer" bw score list DEMO 1003
grep -Eq "^ *[0-9]+ +$(date +%m/%d/%y) +72I" <<<"$OUT" && fail "a golfer's session posted for another golfer: $OUT"
get /me
expect_page "the posting is accepted" "accepted"
expect_page "the golfer sees why a score was refused" "refused: This score is already in the roster."
get /admin "$ADMIN_JAR"
expect_page "the secretary sees why a score was refused" "refused: This score is already in the roster."
bw calc DEMO >/dev/null
expect_ok "sync after the handicap run" bw web sync DEMO
expect_contains "the new index goes up" "Golfers: "
get /me
INDEX_AFTER=$(grep -o '<strong id="index">[^<]*' <<<"$PAGE" | sed 's/.*>//')
[ "$INDEX_AFTER" != "$INDEX_BEFORE" ] || fail "the index did not change: $INDEX_AFTER"
EXPECTED=$(bw golfer list DEMO | awk '$2 == 1001 {print $(NF-3)}')
[ "$INDEX_AFTER" = "$EXPECTED" ] || fail "the page shows $INDEX_AFTER, the roster $EXPECTED"

# ---- the sheet goes to the import wizard
expect_ok "sign-ups" bw web signups DEMO --sheet 1
grep -q '"1001","Andrew Carver"' "$HOME_DIR/XML/WebSignup1.csv" || fail "the sign-up file lacks the golfer"
grep -qF "FirstName LastName" "$HOME_DIR/XML/WebSignup1.imp" || fail "no import type written"

# ---- repeated failed sign-ins lock the golfer out, even with the right password
get /login "$HOME_DIR/brute.jar"
T=$(token)
for _ in 1 2 3 4 5; do
    post /login "$HOME_DIR/brute.jar" -d "csrf=$T" -d id=1001 -d password=guess
done
post /login "$HOME_DIR/brute.jar" -d "csrf=$T" -d id=1001 -d password=birdie7
expect_status "locked out" 429

kill "$SERVER_PID"
wait "$SERVER_PID" || fail "the server did not end cleanly: $(cat "$HOME_DIR/server.out")"
SERVER_PID=
finish
