#!/usr/bin/env python3
"""The settings file's lifecycle seen from a script: a file that cannot be read (completely) is said in German
with status 1 and left as it is, commands that only read never write, a failed save leaves the file as it was,
the first run with an own key starts from the sample, links stay links, and programs that write take turns.

    settings_lifecycle.py PINFORGE_CLI
"""
import fcntl
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLI = None
DAMAGED = "konnte nicht vollst\u00e4ndig gelesen werden"


def dump_text(entries):
    return "".join(json.dumps({"section": s, "key": k, "value": v}, ensure_ascii=False,
                              separators=(",", ":")) + "\n" for s, k, v in entries)


def entries(name, count, size):
    return [("MAIN", "NUM_CONFIGS", "1"), ("MAIN", "CONFIG_NAME_0", name)] + [
        ("MAIN_" + name, "ITEM%d_KOORD" % i, name[0] * size) for i in range(1, count + 1)]


class SettingsLifecycle(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = self.tmp.name
        self.settings = os.path.join(self.folder, "settings")
        self.main_dat = os.path.join(self.settings, "main.dat")
        self.program = os.path.join(self.folder, "program")
        os.makedirs(self.program)

    def tearDown(self):
        if os.path.exists(self.main_dat):
            os.chmod(self.main_dat, 0o700)
        self.tmp.cleanup()

    def run_cli(self, *args, key=None, wait=None, **popen):
        env = dict(os.environ)
        env.pop("PINFORGE_SETTINGS_KEY", None)
        if key:
            env["PINFORGE_SETTINGS_KEY"] = key
        if wait:
            env["PINFORGE_SETTINGS_WAIT_SECONDS"] = str(wait)
        return subprocess.run([CLI, "--settings-dir", self.settings, "--program-dir", self.program, *args],
                              capture_output=True, text=True, timeout=60, env=env, **popen)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def load(self, text, **kw):
        result = self.run_cli("settings", "load", self.write("in.jsonl", text), **kw)
        self.assertEqual(result.returncode, 0, result.stderr)

    def file_bytes(self):
        with open(self.main_dat, "rb") as f:
            return f.read()

    def others(self):
        return sorted(set(os.listdir(self.settings)) - {"main.dat", "main.dat.sperre"})

    def test_a_damaged_file_is_said_every_time_and_read_only_commands_write_nothing(self):
        self.load(dump_text(entries("Karte", 3, 5)), key="ein anderer Schluessel")
        before = self.file_bytes()
        said = ("Die Einstellungsdatei '%s' %s (falscher Schl\u00fcssel oder besch\u00e4digter Dateikopf). "
                "Eine Kopie liegt unter '%s.defekt'.\n" % (self.main_dat, DAMAGED, self.main_dat))
        target = os.path.join(self.folder, "out.jsonl")
        for args in (["settings", "dump"], ["settings", "dump", target], ["config", "list"],
                     ["generate", "--no-upload"], ["config", "list"]):
            with self.subTest(args=args):
                result = self.run_cli(*args)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertEqual(result.stderr, said)
                self.assertEqual(self.file_bytes(), before)
                self.assertEqual(self.others(), ["main.dat.defekt"])  # one copy however often it is read
        self.assertFalse(os.path.exists(target))
        self.assertFalse(os.path.exists(os.path.join(self.settings, "out.html")))

        # Loading a dump replaces the whole store, so it goes on after saying it.
        result = self.run_cli("settings", "load", self.write("neu.jsonl", dump_text(entries("Neu", 1, 1))))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, said)
        self.assertEqual(self.run_cli("config", "list").stdout, "Neu\n")

    def test_a_file_that_cannot_be_read_is_said_and_never_replaced(self):
        cases = [("a folder in its place", lambda: os.makedirs(self.main_dat), "Es handelt sich um einen Ordner")]
        if os.geteuid() != 0:
            def unreadable():
                self.load(dump_text(entries("Karte", 1, 1)))
                os.chmod(self.main_dat, 0)
            cases.append(("no permission", unreadable, "Zugriff verweigert"))
        else:
            print("Running as root, which reads any file: the case without permission is left out.")
        for what, make, cause in cases:
            make()
            said = ("Die Einstellungsdatei '%s' konnte nicht gelesen werden (%s). Sie bleibt unver\u00e4ndert; "
                    "in diesem Lauf wird nichts gespeichert.\n" % (self.main_dat, cause))
            source = self.write("in.jsonl", dump_text(entries("Neu", 1, 1)))
            for args in (["settings", "dump"], ["config", "list"], ["generate", "--no-upload"],
                         ["settings", "load", source]):
                with self.subTest(what=what, args=args):
                    result = self.run_cli(*args)
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", said))
                    self.assertEqual(self.others(), [])
            if os.path.isdir(self.main_dat):
                self.assertEqual(os.listdir(self.main_dat), [])
                os.rmdir(self.main_dat)
            else:
                os.chmod(self.main_dat, 0o600)
                self.assertEqual(self.run_cli("config", "list").stdout, "Karte\n")
                os.remove(self.main_dat)

    def test_a_failed_save_says_so_and_leaves_the_file_as_it_was(self):
        self.load(dump_text(entries("Karte", 1, 1)))
        before = self.file_bytes()

        def small_files():  # a file size limit stands in for a full disk; it holds for root too
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))

        result = self.run_cli("settings", "load", self.write("gross.jsonl", dump_text(entries("Gross", 50, 200))),
                              preexec_fn=small_files)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Die Einstellungsdatei konnte nicht geschrieben werden", result.stderr)
        self.assertIn("Die Datei ist zu gro\u00df", result.stderr)
        time.sleep(0.2)
        self.assertEqual(self.file_bytes(), before)
        self.assertEqual(self.others(), [])

    def test_the_first_run_with_an_own_key_starts_from_the_sample(self):
        os.makedirs(os.path.join(self.program, "beispiele"))
        shutil.copy(os.path.join(os.path.dirname(CLI), "beispiele", "main.dat"),
                    os.path.join(self.program, "beispiele", "main.dat"))
        sample = self.run_cli("settings", "dump")
        self.assertEqual(sample.returncode, 0, sample.stderr)
        names = self.run_cli("config", "list", key="mein Schluessel")
        self.assertEqual((names.returncode, names.stderr), (0, ""))
        self.assertIn("Beispiel", names.stdout)
        self.assertFalse(os.path.exists(self.main_dat))  # only read: nothing written

        generated = self.run_cli("generate", "--no-upload", key="mein Schluessel")
        self.assertEqual(generated.returncode, 0, generated.stderr)
        self.assertNotIn(DAMAGED, generated.stderr)
        self.assertEqual([n for n in self.others() if n.startswith("main.dat")], [])
        mine = self.run_cli("settings", "dump", key="mein Schluessel")
        self.assertEqual(mine.returncode, 0, mine.stderr)
        self.assertEqual(self.run_cli("config", "list").returncode, 1)  # the file is under the user's key

    def test_a_linked_settings_file_stays_a_link(self):
        os.makedirs(self.settings)
        elsewhere = os.path.join(self.folder, "sync")
        os.makedirs(elsewhere)
        os.symlink(os.path.join(elsewhere, "main.dat"), self.main_dat)
        self.load(dump_text(entries("Erst", 1, 1)))
        self.load(dump_text(entries("Dann", 1, 1)))
        self.assertTrue(os.path.islink(self.main_dat))
        self.assertEqual(sorted(os.listdir(elsewhere)), ["main.dat"])
        self.assertEqual(self.run_cli("config", "list").stdout, "Dann\n")

    def test_a_writer_waits_its_turn_says_so_and_gives_up_in_time(self):
        self.load(dump_text(entries("Alt", 1, 1)))
        before = self.file_bytes()
        with open(os.path.join(self.settings, "main.dat.sperre"), "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)  # another program's turn
            reader = self.run_cli("config", "list")
            self.assertEqual((reader.returncode, reader.stdout), (0, "Alt\n"))  # readers do not wait

            source = self.write("neu.jsonl", dump_text(entries("Neu", 1, 1)))
            refused = self.run_cli("settings", "load", source, wait=1)
            self.assertEqual(refused.returncode, 1)
            self.assertIn("wird von einem anderen Programm verwendet", refused.stderr)
            self.assertIn("Nach 1 Sekunde Warten wurde aufgegeben; es wurde nichts ge\u00e4ndert.", refused.stderr)
            self.assertEqual(self.file_bytes(), before)

            waiting = subprocess.Popen([CLI, "--settings-dir", self.settings, "settings", "load", source],
                                       stderr=subprocess.PIPE, text=True)
            time.sleep(1.5)
            self.assertIsNone(waiting.poll())
            fcntl.flock(lock, fcntl.LOCK_UN)
            _, stderr = waiting.communicate(timeout=30)
        self.assertEqual(waiting.returncode, 0, stderr)
        self.assertIn("es wird gewartet", stderr)
        self.assertEqual(self.run_cli("config", "list").stdout, "Neu\n")

    def test_two_writers_and_a_reader_leave_a_whole_store_every_round(self):
        texts = {name: dump_text(entries(name, count, 300)) for name, count in (("Anna", 400), ("Bert", 900))}
        sources = {name: self.write(name + ".jsonl", text) for name, text in texts.items()}
        self.load(texts["Anna"])
        deadline = time.monotonic() + 60
        rounds = 0
        while rounds < 40 and time.monotonic() < deadline:
            rounds += 1
            command = [CLI, "--settings-dir", self.settings]
            writers = [subprocess.Popen(command + ["settings", "load", sources[n]], stderr=subprocess.PIPE,
                                        text=True) for n in ("Anna", "Bert")]
            reader = subprocess.Popen(command + ["settings", "dump"], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True)
            read, read_err = reader.communicate(timeout=30)
            for writer in writers:
                _, err = writer.communicate(timeout=30)
                self.assertEqual(writer.returncode, 0, "round %d: %s" % (rounds, err))
            self.assertEqual(reader.returncode, 0, "round %d: %s" % (rounds, read_err))
            self.assertIn(read, texts.values(), "round %d: the reader saw a store that was neither" % rounds)
            after = self.run_cli("settings", "dump")
            self.assertEqual(after.returncode, 0, after.stderr)
            self.assertIn(after.stdout, texts.values(), "round %d" % rounds)
            self.assertEqual(self.others(), [], "round %d" % rounds)
        self.assertGreaterEqual(rounds, 10)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
