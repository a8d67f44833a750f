#!/usr/bin/env python3
"""pinforge-cli import as a user's script runs it: markers from a CSV file and an SQLite table go into a
stored configuration, the counts are printed, and wrong calls end with a message and status 1 or 2.

    cli_import.py PINFORGE_CLI PROGRAM_DIR
"""
import http.server
import json
import os
import pty
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

CLI = None
PROGRAM_DIR = None
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "vorn_db")

# The shops of the spreadsheet fixtures and where the test's geocoder puts them.
SHOPS = {
    "Hauptstraße 12": "49.41234,8.70412", "Hauptstraße 98": "49.41117,8.70851", "Untere Straße 7": "49.41272,8.70994",
    "Hauptstraße 115": "49.41152,8.70942", "Plöck 43": "49.40951,8.70359", "Bergheimer Straße 21": "49.40819,8.68962",
    "Rohrbacher Straße 55": "49.40022,8.69120", "Brückenstraße 30": "49.41634,8.69953",
    "Handschuhsheimer Landstraße 4": "49.41921,8.69548", "Rathausstraße 2": "49.38045,8.66471",
}


class LocalNominatim:
    """A geocoding server of the test's own on a free port, answering /search as Nominatim does."""

    def __init__(self, places, delay=0):
        self.requests = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query))
                outer.requests.append((query, self.headers.get("User-Agent", "")))
                time.sleep(delay)
                hit = places.get(query.get("street"))
                body = json.dumps([{"lat": hit.split(",")[0], "lon": hit.split(",")[1]}] if hit else []).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/search" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def ascii_upper(text):
    """Configuration names fold only A-Z."""
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


class CliImportTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.settings = os.path.join(self.folder.name, "settings")
        # The first run starts from the sample settings when the program folder has them; loading their dump
        # makes them this user's settings file, so runs with another program folder see them too.
        dump = os.path.join(self.folder.name, "sample.jsonl")
        self.cli("settings", "dump", dump)
        self.assertEqual(self.cli("settings", "load", dump).returncode, 0)
        self.name = self.cli("config", "list").stdout.splitlines()[0]
        self.before = self.markers()

    def tearDown(self):
        self.folder.cleanup()

    def cli(self, *args, program_dir=None, geocoder="none"):
        """Imports never reach the public geocoding service: --geocoder is always given unless geocoder is
        None (then the settings choose a server of the test's own)."""
        if args[:1] == ("import",) and geocoder is not None:
            args = (*args, "--geocoder", geocoder)
        return subprocess.run([CLI, "--settings-dir", self.settings, "--program-dir", program_dir or PROGRAM_DIR,
                               *args], capture_output=True, text=True, timeout=60)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def markers(self):
        """(KOORD, INTERNAL_DESCRIPTION) of every marker of the configuration; sections and keys fold A-Z."""
        dump = [json.loads(line) for line in self.cli("settings", "dump").stdout.splitlines()]
        values = {(e["section"].lower(), e["key"].lower()): e["value"] for e in dump}
        name = self.name.lower()
        count = int(values.get(("marker_" + name, "numitems"), "0"))
        return [(values[("main_" + name, "item%d_koord" % i)],
                 values[("main_" + name, "item%d_internal_description" % i)]) for i in range(1, count + 1)]

    def added(self):
        return self.markers()[len(self.before):]

    def test_imports_a_csv_file_into_the_configuration(self):
        csv = self.write("orte.csv", "Koordinate;Bezeichnung\n48.2,16.37;Stephansdom\n47.07,15.44;Grazer Uhrturm\n")
        result = self.cli("import", "--config", ascii_upper(self.name), "--source", csv,
                          "--link", "LATLNG=Koordinate", "--link", "description=Bezeichnung")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "2 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n")
        self.assertEqual(self.added(), [("48.2,16.37", "Stephansdom"), ("47.07,15.44", "Grazer Uhrturm")])

        # A second import appends; links proposed from the column names.
        again = self.cli("import", "--config", self.name, "--source", csv)
        self.assertEqual(again.stdout, "2 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n")
        self.assertEqual(len(self.added()), 4)

    def test_imports_a_table_and_counts_skipped_records(self):
        path = os.path.join(self.folder.name, "orte.db")
        with sqlite3.connect(path) as db:
            db.execute("CREATE TABLE orte (ort TEXT, land TEXT)")
            db.execute("CREATE TABLE andere (x TEXT)")
            db.executemany("INSERT INTO orte VALUES (?, ?)", [("Nirgendwo", "A"), ("", "D")])
        result = self.cli("import", "--config", self.name, "--source", path, "--table", "orte",
                          "--link", "CITY=ort", "--link", "COUNTRY=land")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "0 Markierungen hinzugefügt, 2 Datensätze übersprungen.\n"
                                        "Nach Adresse platziert: 0, nach Ort: 0, nicht platziert: 2.\n")

        without_table = self.cli("import", "--config", self.name, "--source", path, "--link", "CITY=ort")
        self.assertEqual(without_table.returncode, 1)
        self.assertIn("Bitte geben Sie die Tabelle an", without_table.stderr)

    def test_wrong_calls_change_nothing(self):
        csv = self.write("a.csv", "Name;Ort\nx;Wien\n")
        cases = [
            (["--config", "Fehlt", "--source", csv], 1, "Die Einstellung 'Fehlt' gibt es nicht."),
            (["--config", self.name, "--source", csv, "--link", "DESCRIPTION=Name"], 1,
             "Es muß mindestens das Datenfeld 'LATLNG' oder das Datenfeld 'CITY' verknüpft werden!"),
            (["--config", self.name, "--source", csv, "--link", "STADT=Ort"], 2,
             "Das Datenfeld 'STADT' gibt es nicht."),
            (["--config", self.name, "--source", csv, "--link", "CITY"], 2, "hat nicht die Form FELD=SPALTE"),
            (["--config", self.name, "--source", csv, "--link", "CITY=Stadt"], 1,
             "Die Spalte 'Stadt' gibt es in der Datenquelle nicht."),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                result = self.cli("import", *args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")
        missing = self.cli("import", "--config", self.name, "--source", csv,
                           program_dir=self.folder.name)
        self.assertEqual(missing.returncode, 1)
        self.assertIn("vorn_db.so", missing.stderr)
        self.assertEqual(self.added(), [])

    def test_a_broken_or_unreadable_source_imports_nothing(self):
        lines = ["Koordinate;Name"] + ["4%d.1,8.1;Ort %d" % (i % 10, i) for i in range(1000)]
        lines[500] = '4.1,8.1;"Ort ohne Ende'
        broken = self.write("kaputt.csv", "\n".join(lines) + "\n")
        fifo = os.path.join(self.folder.name, "fifo.csv")
        os.mkfifo(fifo)
        cases = [
            (broken, "enthält in Zeile 501 ein Anführungszeichen, das nicht geschlossen wird."),
            (fifo, "ist keine gewöhnliche Datei und kann nicht importiert werden."),
            ("/dev/zero", "'/dev/zero' ist keine gewöhnliche Datei"),
        ]
        for source, message in cases:
            with self.subTest(source=source):
                result = self.cli("import", "--config", self.name, "--source", source)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")
        self.assertEqual(self.added(), [])

    def test_spreadsheets_map_files_and_sheets(self):
        xlsx = os.path.join(DATA, "geschaefte.xlsx")
        result = self.cli("import", "--config", self.name, "--source", xlsx, "--sheet", "Märkte")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.added(), [("49.4121,8.7101", "Wochenmarkt Marktplatz"),
                                        ("49.4075,8.6955", "Bauernmarkt Friedrich-Ebert-Platz")])
        kml = self.cli("import", "--config", self.name, "--source", os.path.join(DATA, "wanderung.kml"))
        self.assertEqual(kml.stdout, "3 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n", kml.stderr)
        self.assertEqual(self.added()[2:], [("49.399,8.7275", "Königstuhl"), ("49.3978,8.6943", "Gaisberg"),
                                            ("49.3905,8.758", "Kohlhof – Gaststätte")])
        wrong = [
            (["--sheet", "Kunden"], 1, "Das Tabellenblatt 'Kunden' gibt es in der Datei nicht."),
            (["--sheet", "Märkte", "--table", "x"], 2, "Bitte geben Sie nur --table oder --sheet an."),
        ]
        for args, status, message in wrong:
            with self.subTest(args=args):
                result = self.cli("import", "--config", self.name, "--source", xlsx, *args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)

    def test_addresses_are_placed_by_the_geocoder_and_asked_once(self):
        server = LocalNominatim(SHOPS)
        self.addCleanup(server.close)
        for ods in (os.path.join(DATA, "geschaefte.ods"),):
            first = self.cli("import", "--config", self.name, "--source", ods, geocoder=server.url)
            self.assertEqual(first.returncode, 0, first.stderr)
            self.assertEqual(first.stdout, "10 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n"
                                           "Nach Adresse platziert: 10, nach Ort: 0, nicht platziert: 0.\n")
        self.assertEqual(len(server.requests), 10)
        query, agent = server.requests[0]
        self.assertEqual(query, {"format": "jsonv2", "limit": "1", "street": "Hauptstraße 12", "postalcode": "69117",
                                 "city": "Heidelberg", "countrycodes": "de"})
        self.assertTrue(agent.startswith("velquist-Pinforge/"), agent)
        self.assertEqual(self.added()[0], (SHOPS["Hauptstraße 12"], "Bäckerei Müller"))
        self.assertEqual(len(set(self.added())), 10)

        # The setting names the server; the cache in the settings folder answers everything asked before.
        dump = self.cli("settings", "dump").stdout + json.dumps(
            {"section": "GEOCODER", "key": "SERVER", "value": server.url}) + "\n"
        self.cli("settings", "load", self.write("dump.jsonl", dump))
        again = self.cli("import", "--config", self.name, "--source", os.path.join(DATA, "geschaefte.xlsx"),
                         geocoder=None)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("Nach Adresse platziert: 10,", again.stdout)
        self.assertEqual(len(server.requests), 10)
        self.assertTrue(os.path.exists(os.path.join(self.settings, "geocoder-cache.txt")))

        # Without a geocoder the shops all stand on the town; an address that is no server is a wrong call.
        by_town = self.cli("import", "--config", self.name, "--source", os.path.join(DATA, "geschaefte.xlsx"))
        self.assertIn("Nach Adresse platziert: 0, nach Ort: 10, nicht platziert: 0.", by_town.stdout)
        self.assertEqual(len(set(k for k, _ in self.added()[20:])), 1)
        wrong = self.cli("import", "--config", self.name, "--source", ods, geocoder="ftp://127.0.0.1/")
        self.assertEqual(wrong.returncode, 2)
        self.assertIn("ist keine http://- oder https://-Adresse", wrong.stderr)

    def test_a_dead_geocoder_leaves_the_town(self):
        server = LocalNominatim({})
        port = server.server.server_address[1]
        server.close()  # nothing listens there any more
        started = time.monotonic()
        result = self.cli("import", "--config", self.name, "--source", os.path.join(DATA, "geschaefte.xlsx"),
                          geocoder="http://127.0.0.1:%d/search" % port)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Nach Adresse platziert: 0, nach Ort: 10, nicht platziert: 0.", result.stdout)
        self.assertIn("Hinweis: Die Adresssuche ist nicht möglich: Der Server ist nicht erreichbar", result.stderr)
        self.assertLess(time.monotonic() - started, 30)

    def test_a_terminal_sees_the_progress_and_ctrl_c_cancels(self):
        server = LocalNominatim(SHOPS, delay=0.2)
        self.addCleanup(server.close)
        terminal, stderr = pty.openpty()
        process = subprocess.Popen([CLI, "--settings-dir", self.settings, "--program-dir", PROGRAM_DIR, "import",
                                    "--config", self.name, "--source", os.path.join(DATA, "geschaefte.xlsx"),
                                    "--geocoder", server.url], stdout=subprocess.PIPE, stderr=stderr)
        os.close(stderr)
        deadline = time.monotonic() + 30
        while len(server.requests) < 3 and time.monotonic() < deadline:
            time.sleep(0.02)
        process.send_signal(signal.SIGINT)
        self.assertEqual(process.wait(timeout=30), 1)
        shown = b""
        try:
            while chunk := os.read(terminal, 4096):
                shown += chunk
        except OSError:
            pass  # the terminal's other side has closed
        os.close(terminal)
        shown = shown.decode()
        self.assertIn("\rDatensatz 3 von 10", shown)
        self.assertIn("Der Import wurde abgebrochen; es wurde nichts hinzugefügt.", shown)
        self.assertEqual(process.stdout.read(), b"")
        process.stdout.close()
        self.assertEqual(self.added(), [])


if __name__ == "__main__":
    CLI, PROGRAM_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
