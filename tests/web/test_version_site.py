#!/usr/bin/env python3
"""The web site's layout step (host/web/version_site.cmake) on small stand-in files: the program's files
are served under names with their content's hash, build.js maps the loader's names onto them, the service
worker lists exactly the site's files under a version that follows every file, and a new build leaves no
file of the old one behind."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "host", "web", "version_site.cmake")
SHELL = os.path.join(ROOT, "host", "web", "shell")


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


class VersionSite(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.program = os.path.join(self.tmp.name, "program")
        self.shell = os.path.join(self.tmp.name, "shell")
        self.site = os.path.join(self.tmp.name, "site")
        os.makedirs(self.program)
        os.makedirs(self.shell)
        for ext, text in (("js", "program"), ("wasm", "code"), ("data", "resources")):
            write(os.path.join(self.program, "slicespin." + ext), text)
        write(os.path.join(self.shell, "index.html"), "<html></html>")
        write(os.path.join(self.shell, "page.js"), "page")
        with open(os.path.join(SHELL, "sw.js")) as f:
            write(os.path.join(self.shell, "sw.js"), f.read())

    def tearDown(self):
        self.tmp.cleanup()

    def lay_out(self):
        subprocess.run(["cmake", f"-DPROGRAM_DIR={self.program}", f"-DSHELL_DIR={self.shell}",
                        f"-DSITE_DIR={self.site}", "-P", SCRIPT], check=True, capture_output=True)
        with open(os.path.join(self.site, "build.js")) as f:
            build = json.loads(re.search(r"slicespinBuild = (\{.*\});", f.read()).group(1))
        with open(os.path.join(self.site, "sw.js")) as f:
            worker = f.read()
        version = re.search(r'const VERSION = "([0-9a-f]+)";', worker).group(1)
        files = json.loads(re.sub(r",\s*\]", "]", re.search(r"const FILES = (\[[^\]]*\]);", worker).group(1)))
        return build, version, files

    def test_names_manifest_and_worker_list(self):
        build, version, files = self.lay_out()
        self.assertEqual(build["version"], version)
        self.assertRegex(build["program"], r"^slicespin-[0-9a-f]{12}\.js$")
        self.assertRegex(build["files"]["slicespin.wasm"], r"^slicespin-[0-9a-f]{12}\.wasm$")
        self.assertRegex(build["files"]["slicespin.data"], r"^slicespin-[0-9a-f]{12}\.data$")
        with open(os.path.join(self.site, build["files"]["slicespin.data"])) as f:
            self.assertEqual(f.read(), "resources")
        served = sorted(os.listdir(self.site))
        self.assertNotIn("slicespin.js", served)
        # The worker keeps every served file but itself: what a later visit needs, nothing else.
        self.assertEqual(sorted(files), sorted(name for name in served if name != "sw.js"))
        self.assertNotIn("@", open(os.path.join(self.site, "sw.js")).read().split("const PREFIX")[0])

    def test_a_new_build_replaces_the_old_files(self):
        first, first_version, _ = self.lay_out()
        # Only the code changes: the data keeps its name, the rest of the program does not.
        write(os.path.join(self.program, "slicespin.wasm"), "new code")
        write(os.path.join(self.program, "slicespin.js"), "new program")
        second, second_version, files = self.lay_out()
        self.assertNotEqual(first_version, second_version)
        self.assertNotEqual(first["program"], second["program"])
        self.assertNotEqual(first["files"]["slicespin.wasm"], second["files"]["slicespin.wasm"])
        self.assertEqual(first["files"]["slicespin.data"], second["files"]["slicespin.data"])
        served = os.listdir(self.site)
        self.assertNotIn(first["program"], served)
        self.assertNotIn(first["files"]["slicespin.wasm"], served)
        self.assertEqual(sorted(files), sorted(name for name in served if name != "sw.js"))
        # A page file alone changes the version too, so the worker's cache is renewed.
        write(os.path.join(self.shell, "page.js"), "page, mended")
        third, third_version, _ = self.lay_out()
        self.assertNotEqual(second_version, third_version)
        self.assertEqual(second["program"], third["program"])
        # The same inputs give the same site.
        self.assertEqual(self.lay_out()[1], third_version)


if __name__ == "__main__":
    unittest.main(verbosity=2)
