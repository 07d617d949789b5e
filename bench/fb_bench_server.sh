#!/bin/bash
# A private Firebird server on 127.0.0.1:PORT for the benchmarks, beside the tests' server on 3050:
# its own root folder (firebird.conf with the port and the loopback address, links to the
# installed engine), its own copy of the security database and its own lock folder, so it shares
# nothing with another server that runs at the same time.
#   fb_bench_server.sh start STATEDIR PORT   starts it as user firebird, waits for the port;
#                                            its PID goes to STATEDIR/fb.pid
#   fb_bench_server.sh stop STATEDIR         stops exactly that process
# The server is found by its PID only, never by name.
set -u

FB_HOME=/usr/lib/x86_64-linux-gnu/firebird/3.0
PASSWORD=quillfern

die() {
    echo "fb_bench_server.sh: $*" >&2
    exit 1
}

port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    local state=$1 port=$2
    [[ $port =~ ^[0-9]+$ ]] || die "bad port $port"
    mkdir -p "$state" || die "cannot create $state"
    state=$(cd "$state" && pwd)
    if [ -s "$state/fb.pid" ] && kill -0 "$(cat "$state/fb.pid")" 2>/dev/null; then
        die "a server started from $state is still running (PID $(cat "$state/fb.pid"))"
    fi
    rm -f "$state/fb.pid"
    port_answers "$port" && die "port $port on 127.0.0.1 is already taken"
    [ -x /usr/sbin/firebird ] || die "/usr/sbin/firebird is missing (package firebird3.0-server-core)"
    getent passwd firebird >/dev/null || die "there is no user firebird"

    local root=$state/root
    rm -rf "$root" "$state/lock"
    mkdir -p "$root" "$state/lock" || die "cannot create $root"
    for f in "$FB_HOME"/*; do
        case $(basename "$f") in
        firebird.conf | intl) ;;
        *) ln -s "$f" "$root/" ;;
        esac
    done
    # The character sets' module is not found through a linked folder: a folder of copies.
    mkdir "$root/intl" && cp -L "$FB_HOME"/intl/* "$root/intl/" || die "cannot copy the character sets' module"
    cp /var/lib/firebird/3.0/system/security3.fdb "$state/security3.fdb" || die "cannot copy the security database"
    {
        grep -v -E '^[[:space:]]*(RemoteBindAddress|RemoteServicePort|SecurityDatabase)[[:space:]]*=' \
            /etc/firebird/3.0/firebird.conf
        echo "RemoteServicePort = $port"
        echo "RemoteBindAddress = 127.0.0.1"
        echo "SecurityDatabase = $state/security3.fdb"
    } >"$root/firebird.conf"

    # The copy is opened embedded here, before the server runs.
    printf "ALTER USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "$PASSWORD" |
        FIREBIRD=$root FIREBIRD_LOCK=$state/lock isql-fb -q -user SYSDBA "$state/security3.fdb" \
            >"$state/isql.log" 2>&1 || die "cannot set the SYSDBA password: $(cat "$state/isql.log")"

    chmod 0755 "$state"
    chown -R firebird:firebird "$state/lock" "$state/security3.fdb" || die "cannot hand the files to firebird"
    chmod 0770 "$state/lock"
    chmod 0660 "$state/security3.fdb"

    FIREBIRD=$root FIREBIRD_LOCK=$state/lock \
        setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird </dev/null >"$state/server.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$state/fb.pid"
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            rm -f "$state/fb.pid"
            die "the server ended at once: $(cat "$state/server.log")"
        fi
        if port_answers "$port"; then
            echo "Firebird server PID $pid on 127.0.0.1:$port"
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    rm -f "$state/fb.pid"
    die "the server did not answer on 127.0.0.1:$port within 10 s"
}

stop() {
    local state=$1
    if [ ! -s "$state/fb.pid" ]; then
        echo "fb_bench_server.sh: no $state/fb.pid, nothing to stop"
        return 0
    fi
    local pid
    pid=$(cat "$state/fb.pid")
    [[ $pid =~ ^[0-9]+$ ]] || die "bad PID in $state/fb.pid"
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            kill -KILL "$pid" 2>/dev/null
            sleep 0.2
        fi
    fi
    rm -f "$state/fb.pid"
    echo "Firebird server PID $pid stopped"
}

case ${1:-} in
start) [ $# -eq 3 ] || die "usage: fb_bench_server.sh start STATEDIR PORT"; start "$2" "$3" ;;
stop) [ $# -eq 2 ] || die "usage: fb_bench_server.sh stop STATEDIR"; stop "$2" ;;
*) die "usage: fb_bench_server.sh start STATEDIR PORT | stop STATEDIR" ;;
esac
