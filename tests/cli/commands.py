#!/usr/bin/env python3
"""Smaller command-line contracts, run as a user's script runs them: the mode of a dump file and the
white space that `resolve` takes off its city and country.

    commands.py PINFORGE_CLI
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

CLI = None


class Commands(unittest.TestCase):
    def cli(self, folder, *args, check=True):
        result = subprocess.run([CLI, "--settings-dir", os.path.join(folder, "settings"),
                                 "--program-dir", os.path.join(folder, "program"), *args], capture_output=True)
        if check:
            self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result

    def test_version_and_help_end_with_status_zero(self):
        with tempfile.TemporaryDirectory() as folder:
            version = self.cli(folder, "--version")
            self.assertEqual(version.stdout.decode(), "velquist\u00ae-Pinforge Version 1.0\n")
            self.assertIn("generate", self.cli(folder, "--help").stdout.decode())
            self.assertFalse(os.path.exists(os.path.join(folder, "settings")))

    def test_dump_file_is_for_its_owner_alone(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "in.jsonl")
            with open(source, "w", encoding="utf-8") as f:
                f.write('{"section":"FTP_Karte","key":"PWD","value":"Geheim"}\n')
            self.cli(folder, "settings", "load", source)
            old_mask = os.umask(0o022)
            try:
                fresh = os.path.join(folder, "neu.jsonl")
                self.cli(folder, "settings", "dump", fresh)
                existing = os.path.join(folder, "alt.jsonl")
                with open(existing, "w") as f:
                    f.write("alter Inhalt, viel laenger als der neue " * 10)
                os.chmod(existing, 0o644)
                self.cli(folder, "settings", "dump", existing)
            finally:
                os.umask(old_mask)
            for path in (fresh, existing):
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600, path)
                with open(path, encoding="utf-8") as f:
                    self.assertEqual(f.read(), '{"section":"FTP_Karte","key":"PWD","value":"Geheim"}\n')

    def test_shipped_sample_is_readable_by_all_and_the_first_run_copy_by_its_owner(self):
        sample = os.path.join(os.path.dirname(CLI), "beispiele", "main.dat")
        self.assertEqual(stat.S_IMODE(os.stat(sample).st_mode), 0o644)
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "program", "beispiele"))
            shutil.copy(sample, os.path.join(folder, "program", "beispiele", "main.dat"))
            self.assertNotEqual(self.cli(folder, "config", "list").stdout, b"")
            copy = os.path.join(folder, "settings", "main.dat")
            self.assertFalse(os.path.exists(copy))  # a command that only reads writes nothing
            self.cli(folder, "generate", "--no-upload")
            self.assertEqual(stat.S_IMODE(os.stat(copy).st_mode), 0o600)

    def test_file_errors_name_their_cause_in_german(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "in.jsonl")
            with open(source, "w", encoding="utf-8") as f:
                f.write('{"section":"MAIN","key":"NUM_CONFIGS","value":"0"}\n')
            self.cli(folder, "settings", "load", source)
            cases = (
                (["settings", "dump", "/dev/full"], "Kein Speicherplatz mehr auf dem Datentr\u00e4ger"),
                (["settings", "dump", os.path.join(folder, "fehlt", "x.jsonl")], "Der Ordner ist nicht vorhanden"),
                (["settings", "dump", folder], "Es handelt sich um einen Ordner"),
                (["settings", "load", os.path.join(folder, "fehlt.jsonl")], "Der Ordner ist nicht vorhanden"),
            )
            for args, cause in cases:
                result = self.cli(folder, *args, check=False)
                self.assertEqual(result.returncode, 1, args)
                self.assertIn(cause, result.stderr.decode(), args)

    def test_resolve_trims_city_and_country_as_the_import_does(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "program"))
            rows = os.path.join(folder, "rows.csv")
            with open(rows, "w", encoding="utf-8") as f:
                f.write("wien,Wien,48.208490,16.372080\n")
            self.cli(folder, "index", "build", rows, os.path.join(folder, "program", "A_01.dat"))
            for city, country in (("Wien", "A"), (" Wien ", "A"), ("\tWien\n", " A "), (" Wien", "")):
                out = self.cli(folder, "resolve", city, "--country", country).stdout.decode()
                self.assertEqual(out, "48.208490,16.372080\n", (city, country))
            self.assertEqual(self.cli(folder, "resolve", "Wi en", "--country", "A").stdout, b"")


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
