#!/usr/bin/env python3
"""Builds both Debian packages from a built tree, checks their contents and metadata, and runs
the app and the service from the extracted packages, far from the build tree.

    package_test.py --build BUILD_DIR --cpack CPACK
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
APP_ID = "org.example.QuorinAbc"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def contents(deb):
    """{path: (mode, owner)} of the package's files, from dpkg-deb -c."""
    found = {}
    for line in run("dpkg-deb", "-c", str(deb)).splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        found[path.split(" -> ")[0].removeprefix(".")] = (mode, owner)
    return found


def field(deb, name):
    return run("dpkg-deb", "-f", str(deb), name).strip()


def is_stripped(path):
    sections = run("readelf", "-S", "-W", str(path))
    return ".symtab" not in sections and ".debug_info" not in sections


class Built:
    """Both packages, built once for all the tests, and their extracted trees."""
    tmp = app = service = root = service_root = None


def setUpModule():
    Built.tmp = Path(tempfile.mkdtemp(prefix="quorin-packages-"))
    out = Built.tmp / "out"
    run(ARGS.cpack, "--config", str(Path(ARGS.build) / "CPackConfig.cmake"), "-B", str(out))
    arch = run("dpkg", "--print-architecture").strip()
    version = run("dpkg-deb", "-f", str(next(out.glob("quorin-abc_*.deb"))), "Version").strip()
    Built.app = out / f"quorin-abc_{version}_{arch}.deb"
    Built.service = out / f"quorin-account-service_{version}_{arch}.deb"
    Built.root = Built.tmp / "root"
    run("dpkg-deb", "-x", str(Built.app), str(Built.root))
    Built.service_root = Built.tmp / "service-root"
    run("dpkg-deb", "-x", str(Built.service), str(Built.service_root))


def tearDownModule():
    shutil.rmtree(Built.tmp, ignore_errors=True)


class Packages(unittest.TestCase, Built):
    def test_app_package_holds_program_module_assets_and_desktop_files(self):
        files = contents(self.app)
        expected = ["/usr/bin/quorin-abc", "/usr/lib/quorin-abc/libquorin_ffmpeg.so",
                    "/usr/lib/quorin-abc/libquorin_curl.so",
                    "/usr/share/quorin-abc/manifest.json", "/usr/share/quorin-abc/Fonts/fonts.json",
                    f"/usr/share/applications/{APP_ID}.desktop", f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                    "/usr/share/man/man1/quorin-abc.1.gz", "/usr/share/doc/quorin-abc/copyright",
                    "/usr/share/doc/quorin-abc/changelog.gz"]
        expected += [f"/usr/share/icons/hicolor/{s}x{s}/apps/quorin-abc.png" for s in ICON_SIZES]
        for path in expected:
            self.assertIn(path, files)
        self.assertFalse([p for p in files if p.startswith("/usr/share/quorin-abc/icons")])
        self.assertEqual({owner for _, owner in files.values()}, {"root/root"})
        self.assertEqual(files["/usr/bin/quorin-abc"][0], "-rwxr-xr-x")
        self.assertEqual(files["/usr/share/quorin-abc/manifest.json"][0], "-rw-r--r--")
        for program in ("usr/bin/quorin-abc", "usr/lib/quorin-abc/libquorin_ffmpeg.so",
                        "usr/lib/quorin-abc/libquorin_curl.so"):
            self.assertTrue(is_stripped(self.root / program), program)
        # No debug package: the program and module are stripped and nothing else is built.
        self.assertEqual(sorted(p.name for p in self.app.parent.glob("*.deb")),
                         sorted([self.app.name, self.service.name]))

    def test_app_control_fields(self):
        self.assertEqual(field(self.app, "Package"), "quorin-abc")
        self.assertEqual(field(self.app, "Section"), "education")
        depends = field(self.app, "Depends")
        # Computed from the program and from the media and network modules.
        for library in ("libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libavcodec", "libavformat", "libcurl4"):
            self.assertIn(library, depends)
        self.assertIn("Traditional Chinese", field(self.app, "Description"))
        # The font copies of Debian's font packages are links into them.
        files = contents(self.app)
        for font, package in (("Andika.ttf", "fonts-sil-andika"), ("NotoSansCJK.ttc", "fonts-noto-cjk")):
            if files[f"/usr/share/quorin-abc/Fonts/{font}"][0].startswith("l"):
                self.assertIn(package, depends)
                link = os.readlink(self.root / f"usr/share/quorin-abc/Fonts/{font}")
                self.assertTrue(os.path.isfile(os.path.normpath(os.path.join("/usr/share/quorin-abc/Fonts", link))), link)

    def test_desktop_entry_and_metadata_validate(self):
        desktop = self.root / f"usr/share/applications/{APP_ID}.desktop"
        run("desktop-file-validate", str(desktop))
        text = desktop.read_text(encoding="utf-8")
        self.assertIn("Categories=Education;KidsGame;", text)
        self.assertIn("Name[zh_TW]=", text)
        self.assertIn("Icon=quorin-abc", text)
        metainfo = self.root / f"usr/share/metainfo/{APP_ID}.metainfo.xml"
        run("appstreamcli", "validate", "--no-net", str(metainfo))
        self.assertIn("oars-1.1", metainfo.read_text(encoding="utf-8"))
        for s in ICON_SIZES:
            icon = self.root / f"usr/share/icons/hicolor/{s}x{s}/apps/quorin-abc.png"
            header = icon.read_bytes()[:24]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (s, s))

    def test_service_package_holds_program_unit_and_private_config(self):
        files = contents(self.service)
        for path in ("/usr/sbin/quorin-account-service", "/lib/systemd/system/quorin-account-service.service",
                     "/usr/share/man/man8/quorin-account-service.8.gz",
                     "/usr/share/doc/quorin-account-service/copyright"):
            self.assertIn(path, files)
        self.assertEqual(files["/etc/quorin-account-service.conf"][0], "-rw-------")
        self.assertTrue(is_stripped(self.service_root / "usr/sbin/quorin-account-service"))
        self.assertEqual(field(self.service, "Package"), "quorin-account-service")
        self.assertIn("libsqlite3", field(self.service, "Depends"))
        conffiles = run("dpkg-deb", "-I", str(self.service), "conffiles")
        self.assertEqual(conffiles.split(), ["/etc/quorin-account-service.conf"])
        unit = (self.service_root / "lib/systemd/system/quorin-account-service.service").read_text()
        for line in ("DynamicUser=yes", "StateDirectory=quorin-account-service",
                     "LoadCredential=config:/etc/quorin-account-service.conf", "--config %d/config"):
            self.assertIn(line, unit)

    def test_lintian_finds_no_errors(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed (scripts/setup.sh installs it)")
        for deb in (self.app, self.service):
            result = subprocess.run(["lintian", "--fail-on", "error", str(deb)], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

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
    parser.add_argument("--build", required=True)
    parser.add_argument("--cpack", default="cpack")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
