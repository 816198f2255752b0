#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Checks what the two Debian packages hold and runs the app and the service from them, far
from the build tree: either the tree a build installs (--build, quick, in the test suite), or
the packages themselves (--debs, from scripts/package.sh check), where their control data and
maintainer scripts are checked too.

    package_test.py --build BUILD_DIR [--cmake CMAKE]
    package_test.py --debs DIR
"""
import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ARGS = None
APP_ID = "org.quorin.abc"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
APP_FILES = ["/usr/bin/quorin-abc", "/usr/lib/quorin-abc/libquorin_ffmpeg.so", "/usr/lib/quorin-abc/libquorin_curl.so",
             "/usr/share/quorin-abc/manifest.json", "/usr/share/quorin-abc/Fonts/fonts.json",
             f"/usr/share/applications/{APP_ID}.desktop", f"/usr/share/metainfo/{APP_ID}.metainfo.xml"]
APP_FILES += [f"/usr/share/icons/hicolor/{s}x{s}/apps/quorin-abc.png" for s in ICON_SIZES]
SERVICE_FILES = ["/usr/sbin/quorin-account-service", "/lib/systemd/system/quorin-account-service.service"]


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def tree(root):
    """{path: mode text} of the files and links under root, as installed."""
    found = {}
    for path in root.rglob("*"):
        if path.is_symlink() or path.is_file():
            found["/" + str(path.relative_to(root))] = path
    return found


def field(deb, name):
    return run("dpkg-deb", "-f", str(deb), name).strip()


def is_stripped(path):
    sections = run("readelf", "-S", "-W", str(path))
    return ".symtab" not in sections and ".debug_info" not in sections


class Built:
    """Both packages' trees, made once for all the tests (one tree when installed from a build)."""
    tmp = app = service = root = service_root = None


def setUpModule():
    Built.tmp = Path(tempfile.mkdtemp(prefix="quorin-packages-"))
    if ARGS.debs:
        debs = Path(ARGS.debs)
        Built.app = next(debs.glob("quorin-abc_*.deb"))
        Built.service = next(debs.glob("quorin-account-service_*.deb"))
        Built.root = Built.tmp / "root"
        run("dpkg-deb", "-x", str(Built.app), str(Built.root))
        Built.service_root = Built.tmp / "service-root"
        run("dpkg-deb", "-x", str(Built.service), str(Built.service_root))
    else:
        Built.root = Built.service_root = Built.tmp / "root"
        run(ARGS.cmake, "--install", ARGS.build, "--prefix", "/usr",
            env=dict(os.environ, DESTDIR=str(Built.root)))


def tearDownModule():
    shutil.rmtree(Built.tmp, ignore_errors=True)


class Packages(unittest.TestCase, Built):
    def test_app_holds_program_modules_assets_and_desktop_files(self):
        files = tree(self.root)
        for path in APP_FILES:
            self.assertIn(path, files)
        self.assertFalse([p for p in files if p.startswith("/usr/share/quorin-abc/icons")])
        self.assertTrue(os.access(files["/usr/bin/quorin-abc"], os.X_OK))
        self.assertEqual(files["/usr/share/quorin-abc/manifest.json"].stat().st_mode & 0o777, 0o644)
        # The font copies of Debian's font packages are relative links into them.
        for font in ("Andika.ttf", "Andika-Bold.ttf", "NotoSansCJK.ttc"):
            link = self.root / f"usr/share/quorin-abc/Fonts/{font}"
            self.assertTrue(link.is_symlink(), font)
            target = os.readlink(link)
            self.assertFalse(os.path.isabs(target), target)
            self.assertTrue(os.path.isfile(os.path.normpath(os.path.join("/usr/share/quorin-abc/Fonts", target))), target)

    def test_desktop_entry_and_metadata_validate(self):
        desktop = self.root / f"usr/share/applications/{APP_ID}.desktop"
        run("desktop-file-validate", str(desktop))
        text = desktop.read_text(encoding="utf-8")
        # Education alone as the main category: with Game as well it would be listed twice.
        self.assertIn("Categories=Education;KidsGame;", text)
        self.assertIn("Name[zh_TW]=", text)
        self.assertIn("Icon=quorin-abc", text)
        metainfo = self.root / f"usr/share/metainfo/{APP_ID}.metainfo.xml"
        run("appstreamcli", "validate", "--no-net", str(metainfo))
        text = metainfo.read_text(encoding="utf-8")
        self.assertIn(f"<id>{APP_ID}</id>", text)
        self.assertIn("oars-1.1", text)
        self.assertNotIn("example", text)
        for s in ICON_SIZES:
            icon = self.root / f"usr/share/icons/hicolor/{s}x{s}/apps/quorin-abc.png"
            header = icon.read_bytes()[:24]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (s, s))

    def test_manuals_list_every_option_of_the_help(self):
        cases = [("usr/bin/quorin-abc", "quorin-abc.1", self.root),
                 ("usr/sbin/quorin-account-service", "quorin-account-service.8", self.service_root)]
        for program, page, root in cases:
            with self.subTest(program=program):
                manual = next((root / "usr/share/man").rglob(page + "*"))
                text = (subprocess.run(["zcat", "-f", str(manual)], check=True, capture_output=True).stdout
                        .decode().replace("\\-", "-"))
                # Linked the way its manual is installed, so it finds its modules beside it.
                help_text = run(str(root / program), "--help", env={"PATH": "/usr/bin:/bin"})
                options = {word.split("=")[0].rstrip(",") for line in help_text.splitlines()
                           for word in line.split() if word.startswith("--")}
                self.assertTrue(options)
                for option in options:
                    self.assertIn(option, text, f"{page} does not list {option}")

    def test_service_holds_program_unit_and_private_config(self):
        files = tree(self.service_root)
        for path in SERVICE_FILES:
            self.assertIn(path, files)
        self.assertEqual(files["/etc/quorin-account-service.conf"].stat().st_mode & 0o777, 0o600)
        unit = (self.service_root / "lib/systemd/system/quorin-account-service.service").read_text()
        for line in ("DynamicUser=yes", "StateDirectory=quorin-account-service",
                     "LoadCredential=config:/etc/quorin-account-service.conf", "--config %d/config"):
            self.assertIn(line, unit)

    def test_installed_service_starts_with_the_shipped_config_and_with_accounts(self):
        config = self.tmp / "service.conf"
        config.write_text('account = "class1:a b"\n', encoding="utf-8")
        for file in (self.service_root / "etc/quorin-account-service.conf", config):
            with self.subTest(config=file.name), subprocess.Popen(
                    [str(self.service_root / "usr/sbin/quorin-account-service"), "--config", str(file),
                     "--port", "0"],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=self.tmp) as service:
                try:
                    self.assertRegex(service.stdout.readline(), r"^listening on 127\.0\.0\.1:\d+$")
                finally:
                    service.terminate()
                    service.wait(timeout=10)


class DebianPackages(unittest.TestCase, Built):
    """What only the .deb files have: control data, conffiles, maintainer scripts."""

    def setUp(self):
        if not ARGS.debs:
            self.skipTest("needs the .deb files (--debs)")

    def script(self, deb, name):
        result = subprocess.run(["dpkg-deb", "-I", str(deb), name], capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else ""

    def test_control_fields(self):
        self.assertEqual(field(self.app, "Package"), "quorin-abc")
        self.assertEqual(field(self.app, "Section"), "education")
        depends = field(self.app, "Depends")
        # Computed from the program and the media and network modules, and the linked fonts.
        for library in ("libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libavcodec", "libavformat", "libcurl4",
                        "fonts-sil-andika", "fonts-noto-cjk"):
            self.assertIn(library, depends)
        self.assertIn("Traditional Chinese", field(self.app, "Description"))
        self.assertEqual(field(self.service, "Package"), "quorin-account-service")
        self.assertIn("libsqlite3", field(self.service, "Depends"))
        for deb in (self.app, self.service):
            self.assertNotIn("example", field(deb, "Maintainer"))

    def test_programs_are_stripped_and_licensed(self):
        for root, program in ((self.root, "usr/bin/quorin-abc"), (self.root, "usr/lib/quorin-abc/libquorin_ffmpeg.so"),
                              (self.root, "usr/lib/quorin-abc/libquorin_curl.so"),
                              (self.service_root, "usr/sbin/quorin-account-service")):
            self.assertTrue(is_stripped(root / program), program)
        for root, package in ((self.root, "quorin-abc"), (self.service_root, "quorin-account-service")):
            copyright_text = (root / f"usr/share/doc/{package}/copyright").read_text(encoding="utf-8")
            for licence in ("Apache-2.0", "CC-BY-4.0", "OFL-1.1", "EST-2003", "GPL-3+"):
                self.assertIn(f"License: {licence}", copyright_text)
            self.assertNotIn("All rights reserved. The pictures", copyright_text)

    def test_service_maintainer_scripts(self):
        conffiles = run("dpkg-deb", "-I", str(self.service), "conffiles")
        self.assertEqual(conffiles.split(), ["/etc/quorin-account-service.conf"])
        prerm, postrm, postinst, preinst = (self.script(self.service, n)
                                            for n in ("prerm", "postrm", "postinst", "preinst"))
        self.assertIn("deb-systemd-invoke stop quorin-account-service.service", prerm)
        # An upgrade does not stop a running service for good: restarted after, if it ran.
        self.assertNotIn("deb-systemd-invoke stop", preinst)
        self.assertIn("deb-systemd-invoke try-restart 'quorin-account-service.service'", postinst)
        self.assertIn("deb-systemd-helper purge 'quorin-account-service.service'", postrm)
        self.assertIn("rm -rf /var/lib/private/quorin-account-service /var/lib/quorin-account-service", postrm)
        # Neither enabled nor started on installation: enabled again only on an upgrade of an
        # installation the administrator had enabled (package.sh check sees it after installing).
        self.assertIn("if deb-systemd-helper debian-installed 'quorin-account-service.service'; then", postinst)
        self.assertNotIn("deb-systemd-invoke start", postinst)

    def test_programs_do_not_carry_the_build_path(self):
        # A package built in one folder equals one built in another only if no path of the
        # build tree is compiled in (debhelper builds in <source>/obj-<triplet>); a build with
        # tests keeps its asset path for them, so only the package build is checked.
        for program in ("usr/bin/quorin-abc", "usr/lib/quorin-abc/libquorin_ffmpeg.so",
                        "usr/lib/quorin-abc/libquorin_curl.so"):
            self.assertNotIn(b"/obj-", (self.root / program).read_bytes(), program)

    def test_no_ldconfig_for_the_private_modules(self):
        for deb in (self.app, self.service):
            for name in ("postinst", "postrm", "triggers"):
                self.assertNotIn("ldconfig", self.script(deb, name), f"{deb.name} {name}")


class InstalledApp(unittest.TestCase):
    """The extracted app, started from its own prefix with a clean environment."""

    def drive(self, commands, xdg, extra_env=None):
        env = {"PATH": "/usr/bin:/bin", "HOME": str(Built.tmp / "home"), "XDG_DATA_HOME": str(xdg),
               "LANG": "C.UTF-8"}
        # No service configured: the build's default address, unless something happens to listen there.
        if port_in_use(8765):
            env["QUORIN_ACCOUNT_TW_URL"] = env["QUORIN_ACCOUNT_CN_URL"] = "http://127.0.0.1:9"
        env.update(extra_env or {})
        lines = "\n".join(json.dumps(c) for c in commands + [["quit"]]) + "\n"
        result = subprocess.run([str(Built.root / "usr/bin/quorin-abc"), "--drive", "--seed", "3"],
                                input=lines, capture_output=True, text=True, env=env, cwd=Built.tmp,
                                timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)
        answers = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual(len(answers), len(commands) + 1, result.stdout)
        return answers

    def test_every_scene_loads_with_its_assets_media_module_and_login_message(self):
        xdg = Built.tmp / "xdg"
        scenes = self.drive([["scenes"]], xdg)[0]["scenes"]
        self.assertGreater(len(scenes), 20)
        commands = []
        for s in scenes:
            commands += [["scene", s["name"]], ["wait", "1"], ["log"]]
        commands += [["scene", "videos"], ["tap", "Clip0"], ["wait", "2"], ["log"],
                     ["scene", "login"], ["settext", "Account", "demo"], ["settext", "Password", "pw"],
                     ["tap", "LoginButton"], ["wait", "3"], ["get", "Message"],
                     ["prefs", "set", "packaging_test", "int", "1"]]
        answers = self.drive(commands, xdg)
        for answer in answers:
            self.assertTrue(answer.get("ok"), answer)
        log = [line for a in answers if "lines" in a for line in a["lines"]]
        for line in log:
            self.assertFalse(line.startswith("missing resource") or line.startswith("error"), line)
            self.assertNotIn("cannot play video", line)
            self.assertNotIn("cannot load the network module", line)
            self.assertNotIn("QUORIN_CLIENT_ID", line)  # unset in this build: nothing to warn about
        message = next(a for a in answers if a.get("name") == "Message")
        self.assertIn("Cannot reach the service", message["text"]["text"])
        # Preferences go to the given data directory, and nowhere near the home directory's default.
        self.assertTrue((xdg / "quorin-abc" / "prefs.json").is_file(), list(xdg.rglob("*")))
        self.assertFalse((Built.tmp / "home" / ".local").exists())

    def test_without_its_module_a_video_says_so(self):
        # The check above means something only if a missing module shows in the log.
        module = Built.root / "usr/lib/quorin-abc/libquorin_ffmpeg.so"
        moved = module.with_suffix(".moved")
        module.rename(moved)
        try:
            answers = self.drive([["scene", "videos"], ["tap", "Clip0"], ["wait", "2"], ["log"]],
                                 Built.tmp / "xdg-nomodule")
        finally:
            moved.rename(module)
        self.assertTrue(any("cannot load the media module" in line for line in answers[3]["lines"]), answers[3])

    def test_without_its_network_module_the_service_cannot_be_reached(self):
        module = Built.root / "usr/lib/quorin-abc/libquorin_curl.so"
        moved = module.with_suffix(".moved")
        module.rename(moved)
        try:
            answers = self.drive([["scene", "login"], ["settext", "Account", "demo"], ["settext", "Password", "pw"],
                                  ["tap", "LoginButton"], ["wait", "1"], ["get", "Message"], ["log"]],
                                 Built.tmp / "xdg-nonet")
        finally:
            moved.rename(module)
        self.assertIn("Cannot reach the service", answers[5]["text"]["text"])
        self.assertTrue(any("cannot load the network module" in line for line in answers[6]["lines"]), answers[6])


def port_in_use(port):
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", port)) == 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--build", help="a built tree, installed for the test")
    source.add_argument("--debs", help="a folder with the two .deb files")
    parser.add_argument("--cmake", default="cmake")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
