#!/usr/bin/env python3
"""The installed program, as a user's system would hold it: `cmake --install` into a staging prefix lays the
programs into bin/, the data into share/velquist-pinforge/ and the record database library into
lib/velquist-pinforge/; the installed pinforge-cli then finds all of it from its own location, with no
folder given to it.

    install_layout.py BUILD_DIR BINDIR DATADIR LIBDIR     (the last three relative to the prefix)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = BINDIR = DATADIR = LIBDIR = None


class InstallLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.folder.name, "stage")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        cls.cli_path = os.path.join(cls.prefix, BINDIR, "pinforge-cli")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def cli(self, settings, *args):
        # No program folder from the environment: the installed program must find its own.
        env = {k: v for k, v in os.environ.items() if not k.startswith("PINFORGE_")}
        return subprocess.run([self.cli_path, "--settings-dir", settings, *args], capture_output=True,
                              text=True, timeout=120, env=env, cwd=self.folder.name)

    def settings_folder(self, name):
        return os.path.join(self.folder.name, name)

    def test_files_lie_in_the_platform_layout(self):
        data = os.path.join(self.prefix, DATADIR)
        expected = [
            os.path.join(BINDIR, "pinforge-cli"),
            os.path.join(DATADIR, "template", "main.txt"),
            os.path.join(DATADIR, "template", "iframe_beispiel.html"),
            os.path.join(DATADIR, "beispiele", "main.dat"),
            os.path.join(DATADIR, "help", "1490.html"),
            os.path.join(DATADIR, "icons", "standard-marker.png"),
            os.path.join(DATADIR, "icons", "red-dot.png"),
            os.path.join(LIBDIR, "vorn_db.so"),
            "share/applications/velquist-pinforge.desktop",
            "share/icons/hicolor/scalable/apps/velquist-pinforge.svg",
            "share/icons/hicolor/48x48/apps/velquist-pinforge.png",
            "share/doc/velquist-pinforge/LICENSE",
            "share/doc/velquist-pinforge/NOTICE",
        ] + [os.path.join(DATADIR, code + "_01.dat") for code in ("A", "B", "CH", "D", "LI")]
        for path in expected:
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)), path)
        # bin/ holds programs only.
        self.assertLessEqual(set(os.listdir(os.path.join(self.prefix, BINDIR))), {"pinforge", "pinforge-cli"})
        self.assertTrue(os.path.isdir(data))

    def test_desktop_entry_is_valid(self):
        validate = shutil.which("desktop-file-validate")
        if not validate:
            self.skipTest("desktop-file-validate is not installed")
        entry = os.path.join(self.prefix, "share/applications/velquist-pinforge.desktop")
        result = subprocess.run([validate, entry], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_installed_program_generates_the_sample_page(self):
        settings = self.settings_folder("generate")
        result = self.cli(settings, "generate", "--no-upload")
        self.assertEqual(result.returncode, 0, result.stderr)
        # The first run copied the installed sample, so the sample configuration's page was made from the
        # installed templates.
        self.assertTrue(os.path.isfile(os.path.join(settings, "main.dat")))
        with open(os.path.join(settings, "out.html"), encoding="cp1252") as page:
            html = page.read()
        self.assertIn("Heidelberg", html)
        self.assertIn("GMap2", html)

    def test_installed_program_finds_its_city_indexes_and_library(self):
        settings = self.settings_folder("places")
        city = self.cli(settings, "city", "Heidelberg")
        self.assertEqual(city.returncode, 0, city.stderr)
        self.assertIn("Heidelberg", city.stdout)

        name = self.cli(settings, "config", "list").stdout.splitlines()[0]
        source = os.path.join(self.folder.name, "orte.csv")
        with open(source, "w", encoding="utf-8") as out:
            out.write("Ort;Land\nHeidelberg;D\n")
        imported = self.cli(settings, "import", "--config", name, "--source", source)
        self.assertEqual(imported.returncode, 0, imported.stderr)
        self.assertIn("1 Markierung", imported.stdout)


if __name__ == "__main__":
    BUILD, BINDIR, DATADIR, LIBDIR = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
