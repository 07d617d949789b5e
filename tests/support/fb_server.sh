#!/bin/bash
# A Firebird server on 127.0.0.1:3050 for the tests that connect through the network.
#   fb_server.sh start STATEDIR   sets the SYSDBA password to the program's default, starts the
#                                 server as user firebird and waits until the port answers;
#                                 its PID goes to STATEDIR/fb.pid
#   fb_server.sh stop STATEDIR    stops exactly that process
# The server is found by its PID only, never by name.
set -u

PORT=3050
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
PASSWORD=quillfern

die() {
    echo "fb_server.sh: $*" >&2
    exit 1
}

port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null
}

start() {
    local state=$1
    mkdir -p "$state" || die "cannot create $state"
    if [ -s "$state/fb.pid" ] && kill -0 "$(cat "$state/fb.pid")" 2>/dev/null; then
        die "a server started from $state is still running (PID $(cat "$state/fb.pid"))"
    fi
    rm -f "$state/fb.pid"
    port_answers && die "port $PORT on 127.0.0.1 is already taken; stop that server first"
    [ -x /usr/sbin/firebird ] || die "/usr/sbin/firebird is missing (package firebird3.0-server-core)"
    getent passwd firebird >/dev/null || die "there is no user firebird"

    # The security database is opened embedded here, so no server may run yet.
    printf "ALTER USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" "$PASSWORD" |
        isql-fb -q -user SYSDBA "$SECURITY_DB" >"$state/isql.log" 2>&1 ||
        die "cannot set the SYSDBA password: $(cat "$state/isql.log")"

    # Lock and run folders. Embedded runs as root may have left root-owned lock files in
    # /tmp/firebird that the server could not open.
    install -d -o firebird -g firebird -m 0770 /run/firebird3.0 /tmp/firebird || die "cannot create lock folders"
    chown -R firebird:firebird /tmp/firebird && chmod -R ug+rw /tmp/firebird || die "cannot hand /tmp/firebird to firebird"
    chown firebird:firebird "$SECURITY_DB"

    setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird </dev/null >"$state/server.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$state/fb.pid"
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            rm -f "$state/fb.pid"
            die "the server ended at once: $(cat "$state/server.log")"
        fi
        if port_answers; then
            echo "Firebird server PID $pid on 127.0.0.1:$PORT"
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    rm -f "$state/fb.pid"
    die "the server did not answer on 127.0.0.1:$PORT within 10 s"
}

stop() {
    local state=$1
    if [ ! -s "$state/fb.pid" ]; then
        echo "fb_server.sh: no $state/fb.pid, nothing to stop"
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

[ $# -eq 2 ] || die "usage: fb_server.sh start|stop STATEDIR"
case $1 in
start) start "$2" ;;
stop) stop "$2" ;;
*) die "usage: fb_server.sh start|stop STATEDIR" ;;
esac
