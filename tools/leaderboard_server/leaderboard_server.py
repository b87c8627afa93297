#!/usr/bin/env python3
"""A small leaderboard server for Skidrift: the tests start it, and a developer runs it by hand to play with
a leaderboard on the local machine. Python's standard library only.

Running it by hand:

    python3 tools/leaderboard_server/leaderboard_server.py --port 18080 --store /tmp/leaderboard.json

and point the game at it in data/runtime_configuration.json:

    { "leaderboard_server": "http://127.0.0.1:18080/" }

Options:
    --host HOST          address to listen on (default 127.0.0.1)
    --port PORT          port to listen on; 0 picks a free one (default 18080)
    --store FILE         keep the leaderboard in this JSON file across runs (default: memory only)
    --mode MODE          start misbehaving at once (see below)

The first line written to standard output, once the server accepts connections, is
    Leaderboard server listening on http://HOST:PORT/
so a test that passes --port 0 reads the chosen port from it.

The game's requests, all under /api/1/leaderboard/:
    GET get_results.php?gamename=&machine=&track=&track_version=&rank=true   the machine's rank on a track
    GET get_results.php?gamename=&machine=&track=&track_version=             the track's best times
    GET get_results.php?gamename=&machine=&ghost=&track_version=             a ghost (zlib), as a file transfer
    PUT post_result.php?gamename=&track=&track_version=&machine=&username=&time=
        a result with its zlib-compressed ghost as the body (chunked or not); a GET posts a time alone.
Each machine keeps its best time per track; a post with a ghost gets a new ghost name.

Control requests (never recorded):
    GET /control/mode?set=MODE    switch the misbehaviour, answers "ok"
    GET /control/requests         the recorded game requests as JSON: method, path, query (as sent) and body size
    GET /control/body?index=N     the raw body of recorded request N
    GET /control/clear            forget the recorded requests

Modes, for testing the game against a service that misbehaves:
    normal         answer as above
    close          close the connection without answering
    hang           read the request and never answer (until the server stops)
    error          answer {"error": true, "message": ...}
    garbage        answer status 200 with bytes that are no JSON (and, for ghosts, no zlib stream)
    huge           answer with a body larger than the game takes in (3 MiB)
    hostile_names  best times with ghost names that reach outside a directory, too long, or with odd bytes,
                   and over-long player names
    out_of_range   numbers no rank or time can be: negative, above 32 bits
    wrong_kinds    values of the wrong JSON kind: arrays and objects where texts, flags and numbers belong
    not_found      answer 404 to everything
    no_header      answer ghost downloads without the file-transfer header
    big_ghost      answer ghost downloads with a stream that inflates to 512,001 bytes
    no_rank        answer rank requests without a rank
    null_in_array  answer {"error": false, "times": [null]} to best times, and the rank and post replies with a
                   [null] inside (ghosts as normal)
    wide_numbers   answer as normal, each reply also holding members the game does not read with integers beyond
                   64 bits and beyond 32 bits
"""

import argparse
import json
import os
import secrets
import sys
import threading
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

API_PATH = "/api/1/leaderboard/"
MODES = ("normal", "close", "hang", "error", "garbage", "huge", "hostile_names", "out_of_range", "wrong_kinds",
         "not_found", "no_header", "big_ghost", "no_rank", "null_in_array", "wide_numbers")
MAXIMUM_BODY = 16 * 1024 * 1024


class Leaderboard:
    """Results per track and machine, the posted ghosts, the recorded requests and the current mode."""

    def __init__(self, store_path, mode):
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.store_path = store_path
        self.mode = mode
        self.requests = []
        self.tracks = {}   # track key -> machine -> {"name", "time", "ghost"}
        self.ghosts = {}   # ghost name -> compressed bytes as posted
        if store_path and os.path.exists(store_path):
            with open(store_path, "r", encoding="utf-8") as store:
                saved = json.load(store)
            self.tracks = saved.get("tracks", {})
            self.ghosts = {name: bytes.fromhex(data) for name, data in saved.get("ghosts", {}).items()}

    def save(self):
        if not self.store_path:
            return
        saved = {"tracks": self.tracks, "ghosts": {name: data.hex() for name, data in self.ghosts.items()}}
        temporary = self.store_path + ".new"
        with open(temporary, "w", encoding="utf-8") as store:
            json.dump(saved, store)
        os.replace(temporary, self.store_path)

    def ranked(self, track):
        entries = self.tracks.get(track, {})
        return sorted(entries.items(), key=lambda item: item[1]["time"])

    def post(self, track, machine, username, time, compressed_ghost):
        entries = self.tracks.setdefault(track, {})
        previous = entries.get(machine)
        if previous is not None and previous["time"] <= time:
            return {"error": False, "message": "Kept the better time of %d." % previous["time"]}
        ghost = ""
        if compressed_ghost:
            ghost = "g" + secrets.token_hex(8)
            self.ghosts[ghost] = compressed_ghost
        entries[machine] = {"name": username, "time": time, "ghost": ghost}
        self.save()
        return {"error": False, "message": "New best time of %d." % time}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SkidriftLeaderboard/1"

    def log_message(self, format, *arguments):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % arguments))

    # ------------------------------------------------------------------------------------------- plumbing --

    def read_body(self):
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            body = bytearray()
            while True:
                size_line = self.rfile.readline(65537)
                size = int(size_line.split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline(65537) not in (b"\r\n", b"\n", b""):
                        pass
                    return bytes(body)
                if len(body) + size > MAXIMUM_BODY:
                    raise ValueError("body too large")
                body += self.rfile.read(size)
                self.rfile.readline(65537)
        length = int(self.headers.get("Content-Length", "0") or "0")
        if length > MAXIMUM_BODY:
            raise ValueError("body too large")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, body, headers=()):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def answer_json(self, value):
        self.answer(200, json.dumps(value), (("Content-Type", "application/json"),))

    def do_GET(self):
        self.serve()

    def do_PUT(self):
        self.serve()

    def do_POST(self):
        self.serve()

    def serve(self):
        board = self.server.board
        target = urlsplit(self.path)
        try:
            body = self.read_body()
        except ValueError:
            self.answer(413, "body too large")
            return

        if target.path.startswith("/control/"):
            self.serve_control(target)
            return

        with board.lock:
            board.requests.append({"method": self.command, "path": target.path, "query": target.query, "body": body})
            mode = board.mode

        if mode == "close":
            self.close_connection = True
            return
        if mode == "hang":
            board.stopping.wait()
            self.close_connection = True
            return
        if mode == "not_found":
            self.answer(404, "<html><body>Not found</body></html>")
            return
        if mode == "huge":
            self.answer(200, b"x" * (3 * 1024 * 1024))
            return

        parameters = {key: values[0] for key, values in parse_qs(target.query, keep_blank_values=True).items()}
        if target.path == API_PATH + "get_results.php":
            if "ghost" in parameters:
                self.serve_ghost(parameters, mode)
            elif parameters.get("rank") == "true":
                self.serve_rank(parameters, mode)
            else:
                self.serve_times(parameters, mode)
        elif target.path == API_PATH + "post_result.php":
            self.serve_post(parameters, body, mode)
        else:
            self.answer(404, "unknown request")

    def serve_control(self, target):
        board = self.server.board
        parameters = {key: values[0] for key, values in parse_qs(target.query, keep_blank_values=True).items()}
        with board.lock:
            if target.path == "/control/mode" and parameters.get("set") in MODES:
                board.mode = parameters["set"]
                self.answer(200, "ok")
            elif target.path == "/control/requests":
                listed = [{"method": request["method"], "path": request["path"], "query": request["query"],
                           "body_size": len(request["body"])} for request in board.requests]
                self.answer_json(listed)
            elif target.path == "/control/body":
                index = int(parameters.get("index", "-1"))
                if 0 <= index < len(board.requests):
                    self.answer(200, board.requests[index]["body"], (("Content-Type", "application/octet-stream"),))
                else:
                    self.answer(404, "no such request")
            elif target.path == "/control/clear":
                board.requests.clear()
                self.answer(200, "ok")
            else:
                self.answer(400, "unknown control request")

    # ------------------------------------------------------------------------------------------ the service --

    def misbehave(self, mode, normal):
        """The reply of a misbehaving mode that answers with JSON, else the normal one."""
        if mode == "error":
            return {"error": True, "message": "The leaderboard is closed for maintenance."}
        if mode == "garbage":
            return None
        if mode == "out_of_range":
            return {"rank": -1, "time": 4294967296, "name": "Ranked",
                    "times": [{"name": "Slow", "ghost": "gslow", "time": 99999999999},
                              {"name": "Negative", "ghost": "gneg", "time": -5}]}
        if mode == "wrong_kinds":
            return {"error": [1, 2], "message": {"text": "no"}, "rank": {"value": 1}, "times": [5, "x", [1]]}
        if mode == "null_in_array":
            if "times" in normal:
                return {"error": False, "times": [None]}
            return dict(normal, extra=[None])
        if mode == "wide_numbers":
            widened = dict(normal, served_at=1700000000000123, checksum=123456789012345678901234567890)
            if "times" in normal:
                widened["times"] = [dict(entry, id=99999999999) for entry in normal["times"]]
            return widened
        if mode == "hostile_names":
            return {"rank": 1, "time": 1000, "name": "N" * 500,
                    "times": [{"name": "Escaper", "ghost": "../../../../../tmp/skidrift_escape", "time": 1000},
                              {"name": "Slash", "ghost": "a/b", "time": 1100},
                              {"name": "Long", "ghost": "x" * 40, "time": 1200},
                              {"name": "Dots", "ghost": "..", "time": 1300},
                              {"name": "Percent", "ghost": "%2e%2e%2fevil", "time": 1400},
                              {"name": "Nul", "ghost": "ok\u0000../../evil", "time": 1500},
                              {"name": "L" * 70 + "\u0001\u00ff%s%n", "ghost": "fine_Name-1", "time": 1600}]}
        return normal

    def answer_reply(self, reply):
        if reply is None:
            self.answer(200, b"<html>\x00\x01\xfe not json {{{", (("Content-Type", "text/html"),))
        else:
            self.answer_json(reply)

    def serve_rank(self, parameters, mode):
        board = self.server.board
        with board.lock:
            ranked = board.ranked(parameters.get("track", ""))
        normal = {"rank": 0, "time": 0, "name": ""}
        if mode == "no_rank":
            self.answer_json({"time": 5, "name": "Somebody"})
            return
        for place, (machine, entry) in enumerate(ranked, start=1):
            if machine == parameters.get("machine"):
                normal = {"rank": place, "time": entry["time"], "name": entry["name"]}
        self.answer_reply(self.misbehave(mode, normal))

    def serve_times(self, parameters, mode):
        board = self.server.board
        with board.lock:
            ranked = board.ranked(parameters.get("track", ""))
        times = [{"name": entry["name"], "ghost": entry["ghost"], "time": entry["time"]} for _, entry in ranked[:25]]
        self.answer_reply(self.misbehave(mode, {"error": False, "times": times}))

    def serve_ghost(self, parameters, mode):
        board = self.server.board
        transfer = (("Content-Description", "File Transfer"), ("Content-Type", "application/octet-stream"))
        if mode == "error":
            self.answer_json({"error": True, "message": "No such ghost."})
            return
        if mode == "garbage":
            self.answer(200, b"\x00\x01not a zlib stream\xff" * 8, transfer)
            return
        if mode == "big_ghost":
            self.answer(200, zlib.compress(b"\x07" * 512001), transfer)
            return
        with board.lock:
            ghost = board.ghosts.get(parameters.get("ghost", ""))
        if ghost is None:
            self.answer(404, "no such ghost")
        elif mode == "no_header":
            self.answer(200, ghost, (("Content-Type", "application/octet-stream"),))
        else:
            self.answer(200, ghost, transfer)

    def serve_post(self, parameters, body, mode):
        board = self.server.board
        if mode not in ("normal", "null_in_array", "wide_numbers"):
            self.answer_reply(self.misbehave(mode, {"error": False, "message": "Ignored."}))
            return
        missing = [key for key in ("gamename", "track", "track_version", "machine", "username", "time") if key not in parameters]
        if missing:
            self.answer_json({"error": True, "message": "Missing: " + ", ".join(missing)})
            return
        try:
            time = int(parameters["time"])
        except ValueError:
            self.answer_json({"error": True, "message": "The time is not a number."})
            return
        if body:
            try:
                zlib.decompress(body)
            except zlib.error:
                self.answer_json({"error": True, "message": "The ghost is not a zlib stream."})
                return
        with board.lock:
            reply = board.post(parameters["track"], parameters["machine"], parameters["username"], time, body)
        self.answer_reply(self.misbehave(mode, reply))


def main():
    parser = argparse.ArgumentParser(description="Skidrift's local leaderboard server.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=18080)
    parser.add_argument("--store", default="")
    parser.add_argument("--mode", default="normal", choices=MODES)
    arguments = parser.parse_args()

    server = ThreadingHTTPServer((arguments.host, arguments.port), Handler)
    server.daemon_threads = True
    server.board = Leaderboard(arguments.store, arguments.mode)
    host, port = server.server_address[:2]
    print("Leaderboard server listening on http://%s:%d/" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.board.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
