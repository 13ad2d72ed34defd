"""Insecure ways: when one is gone at all, what is said of it, and what doesn't come through it."""

import os
import shutil
import socket
import struct

from harness import ProgramTest, Server, main, reply, wait_for
from hosts import EXPIRED, TRUSTWORTHY, UNKNOWN, Hosts, Names, Talk

MIDDLE = (350, 300)
NOT_SAFE = "This connection isn't safe"
PLAIN = "This page comes without encryption"


def once(html, **headers):
    """A page whose connection isn't used again."""
    def answer(handler):
        reply(handler, html, headers={"Connection": "close",
                                      **{name.replace("_", "-"): value for name, value in headers.items()}})
        handler.close_connection = True
    return answer


class InsecureWays(ProgramTest):
    def names(self, *here, **more):
        names = Names(*here, **more)
        self.addCleanup(names.close)

    def talk(self, port, answer):
        server = Talk(port, answer)
        self.addCleanup(server.close)
        return server

    def hosts(self, pages, **more):
        self.served = Hosts(pages, **more)
        self.addCleanup(self.served.close)
        return self.served

    def press_button(self, number):
        """Of the own page on show, from 1, by keyboard."""
        self.program.click(*MIDDLE)
        self.program.key(*["Tab"] * number, "Return")

    def go(self, address, title):
        self.program.type_address(address)
        self.program.wait_title(title)

    def test_a_host_is_asked_openly_only_where_nothing_speaks(self):
        self.names("x.test", nowhere=["nowhere.test"])
        openly = Server({"/": "<title>Open</title>"}, place=(Names.ADDRESS, 80))
        self.addCleanup(openly.close)
        self.program = program = self.start("about:blank", settings={"Default": "about:blank"})

        def reset(caller):
            caller.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))

        ways = {"a reset": reset, "a TLS alert": lambda caller: caller.sendall(b"\x15\x03\x03\x00\x02\x02\x28"),
                "an end": lambda caller: None, "another protocol": lambda caller: caller.sendall(b"HTTP/1.1 200 OK\r\n")}
        for name, way in ways.items():
            with self.subTest(name):
                self.go("about:blank", "about:blank")
                server = Talk(443, way)
                program.type_address("x.test")
                wait_for(lambda: program.title in ("No secure connection", "The connection failed"), "the error page")
                server.close()
                self.assertTrue(all(heard.startswith(b"\x16\x03") for heard in server.heard), server.heard)
                self.assertEqual(openly.requests, [])
        # The user may.
        self.press_button(2)
        program.wait_title("Open")
        self.assertEqual(openly.requests, ["/"])
        # Nothing speaks: it is asked openly by itself.
        self.go("about:blank", "about:blank")
        self.go("x.test", "Open")
        self.go("nowhere.test", "The site can't be reached")
        self.assertEqual(program.close(), 0)

    def test_a_promise_of_https_is_held(self):
        promise = once("<title>Bank</title>", Strict_Transport_Security="max-age=1000; includeSubDomains")
        hosts = self.hosts({"https://bank.test/": promise, "https://www.bank.test/": "<title>Below</title>",
                            "http://bank.test/": "<title>Robbed</title>"},
                           tls=True, certificates={"www.bank.test": EXPIRED})
        home = self.home(Default="about:blank")
        self.program = program = self.start("https://bank.test/", home=home, proxy=hosts.proxy)
        program.wait_title("Bank")
        self.assertEqual(program.close(), 0)
        hosts.change("bank.test", EXPIRED)
        self.program = program = self.start("about:blank", home=home)
        for host in ("bank.test", "www.bank.test"):
            for typed in (host, f"http://{host}/"):
                with self.subTest(typed):
                    self.go("about:blank", "about:blank")
                    hosts.requests.clear()
                    self.go(typed, NOT_SAFE)
                    self.assertEqual(self.buttons(), ["Try again"])
                    self.assertEqual(hosts.requests, [])
        # Where nobody speaks TLS any more, an open answer isn't asked for either.
        hosts.refused.add("bank.test")
        self.go("about:blank", "about:blank")
        program.type_address("bank.test")
        program.wait_title("The site has no page for this address")
        self.assertEqual(self.buttons(), ["Try again"])
        self.assertEqual(hosts.requests, [])
        self.assertEqual(program.close(), 0)

    def buttons(self):
        return wait_for(lambda: self.program.told_by("link"), "the page's buttons")

    def test_a_certificate_that_changes_after_an_exception_is_told(self):
        hosts = self.hosts({"https://bad.test/": once("<title>Bad</title>")}, tls=True,
                           certificates={"bad.test": EXPIRED})
        self.program = program = self.start("about:blank", settings={"Default": "about:blank"}, proxy=hosts.proxy)
        self.go("https://bad.test/", NOT_SAFE)
        self.press_button(2)
        program.wait_title("Bad")
        # The same one is no news, another one is, and going on with that one is a press of its own.
        self.go("about:blank", "about:blank")
        self.go("https://bad.test/", "Bad")
        hosts.change("bad.test", UNKNOWN)
        hosts.requests.clear()
        program.key("F5")
        program.wait_title("This site's certificate has changed")
        self.assertEqual(hosts.requests, [])
        self.press_button(2)
        program.wait_title("Bad")
        # A good one needs no exception.
        hosts.change("bad.test", TRUSTWORTHY)
        self.go("about:blank", "about:blank")
        self.go("https://bad.test/", "Bad")
        self.assertEqual(program.close(), 0)

    def test_a_proxy_that_cant_be_understood_lets_nothing_through(self):
        page = self.page("/", "<title>Direct</title>")
        for lines in ("proxy=by hand\nproxy address=http:proxy.test:80", "proxy=by hand\n", "proxy=by-hand\n",
                      "proxy=none \\x\nproxy address=no proxy"):
            with self.subTest(lines):
                home = self.home(Default="about:blank")
                os.makedirs(os.path.join(home, "engine"))
                with open(os.path.join(home, "engine", "engine.ini"), "w") as file:
                    file.write(f"[Element]\n{lines}\n")
                self.program = program = self.start(page, home=home)
                program.wait_title("The proxy can't be used")
                self.go(f"view-source:{page}", "The proxy can't be used")
                self.assertEqual(self.server.requests, [])
                self.assertEqual(program.close(), 0)

    def test_with_https_only_each_open_page_is_asked_about(self):
        leads = "<title>Leader</title><body onclick=\"location='http://open.test/'\">"

        def redirect(handler):
            reply(handler, "", 302, {"Location": "http://open.test/"})

        made_of = "<title>Open</title><iframe src='http://part.test/'></iframe>"
        hosts = self.hosts({"https://good.test/": leads, "https://good.test/redirect": redirect,
                            "http://open.test/": made_of, "http://part.test/": "part",
                            "https://open.test/": "<title>Encrypted</title>"}, tls=True)
        home = self.home(Default="about:blank")
        self.program = program = self.start("https://good.test/", home=home, proxy=hosts.proxy)
        program.wait_title("Leader")
        program.choose_row("View", "Internet Options...")
        program.wait_active(program.wait_window("Internet Options"))
        program.key("alt+n", "Return")
        wait_for(lambda: "Internet Options" not in program.windows().values(), "the end of the dialog")
        hosts.requests.clear()

        def asks():
            program.wait_title(PLAIN)
            self.assertEqual([one for one in hosts.requests if one.startswith("http://")], [])

        # By the page, by a redirect, by the user.
        program.click(*MIDDLE)
        asks()
        program.type_address("https://good.test/redirect")
        wait_for(lambda: "https://good.test/redirect" in hosts.requests, "the redirect")
        asks()
        self.go("about:blank", "about:blank")
        self.go("http://open.test/", PLAIN)
        asks()
        self.press_button(1)
        program.wait_title("Encrypted")
        self.go("view-source:http://open.test/", PLAIN)
        asks()
        # Let through once, with all that it is made of, and asked about again.
        self.go("http://open.test/", PLAIN)
        self.press_button(2)
        program.wait_title("Open")
        wait_for(lambda: "http://part.test/" in hosts.requests, "the page's part")
        hosts.requests.clear()
        program.key("F5")
        asks()
        self.assertEqual(program.close(), 0)
        # It is kept, and holds from the first page on.
        self.program = program = self.start("http://open.test/", home=home)
        asks()
        self.go("https://good.test/?again", "Leader")
        program.click(*MIDDLE)
        asks()
        self.assertEqual(program.close(), 0)

    def test_where_https_only_cant_be_kept_nothing_open_comes_and_it_is_said(self):
        hosts = self.hosts({"https://good.test/": "<title>Leader</title><body onclick=\"location='http://open.test/'\">",
                            "http://open.test/": "<title>Open</title>"}, tls=True)
        home = self.home(Default="about:blank")
        os.makedirs(os.path.join(home, "engine"))
        with open(os.path.join(home, "engine", "engine.ini"), "w") as file:
            file.write(f"[Element]\nproxy=by hand\nproxy address={hosts.proxy}\nhttps only=true\n")
        # The folder of the engine's rules can't be made.
        with open(os.path.join(home, "engine", "rules"), "w"):
            pass
        self.program = program = self.start("https://good.test/", home=home)
        program.wait_title("Leader")
        program.click(*MIDDLE)
        wait_for(lambda: any(text.endswith("Marlowick can't ask before: http://open.test/")
                             for text in program.told_by("label")), "the word of it")
        self.assertEqual(program.title, "Leader")
        self.assertNotIn("http://open.test/", hosts.requests)
        self.assertEqual(program.close(), 0)

    def test_with_https_only_a_pages_windows_are_asked_about(self):
        opener = "<title>Opener</title><body onclick=\"window.open('http://open.test/')\">"
        hosts = self.hosts({"https://good.test/": opener, "http://open.test/": "<title>Open</title>"}, tls=True)
        home = self.home(Default="about:blank", Popups=2)
        os.makedirs(os.path.join(home, "engine"))
        with open(os.path.join(home, "engine", "engine.ini"), "w") as file:
            file.write(f"[Element]\nproxy=by hand\nproxy address={hosts.proxy}\nhttps only=true\n")
        self.program = program = self.start("https://good.test/", home=home)
        program.wait_title("Opener")
        program.click(*MIDDLE)
        program.wait_title(PLAIN)
        self.assertNotIn("http://open.test/", hosts.requests)
        # The press on that page lets this one through.
        self.press_button(2)
        program.wait_title("Open")
        self.assertEqual(program.close(), 0)

    def test_names_and_passwords_stay_out_of_sight_and_files(self):
        hosts = self.hosts({f"http://{host}/": f"<body><a href='http://me:secret@c.test/' style='display:block;"
                            f"height:900px'>x</a>{host}" for host in ("a.test", "b.test")})
        home = self.home(Default="about:blank")
        self.program = program = self.start("about:blank", home=home, proxy=hosts.proxy)
        self.go("http://me:secret@a.test/", "a.test")
        program.move(*MIDDLE)
        wait_for(lambda: "http://c.test/" in program.told_by("label"), "the link's address")
        self.go("me:secret@a.test/missing", "The site has no page for this address")
        for typed, title in (("me:secret@b.test:bad", "This is no address"), ("me:secret@", "This is no address"),
                             ("view-source:http://me:secret@b.test/", "Source of http://b.test/"),
                             ("http:me:secret@b.test/", "b.test")):
            self.go(typed, title)
        self.go("http://me:secret@b.test/?saved", "b.test/?saved")
        program.choose("Tabs", 0)
        layout = os.path.join(home, "layout.tab")
        program.answer_save("Save Tab Layout", layout)
        wait_for(lambda: os.path.exists(layout), "the layout")
        with open(layout, "rb") as file:
            self.assertIn(b"http://b.test/?saved", file.read())
        self.assertEqual(program.close(), 0)
        shutil.rmtree(os.path.join(home, "engine", "cache"))  # the engine's copies of pages, by their whole addresses
        for folder, _, names in os.walk(home):
            for path in filter(os.path.isfile, (os.path.join(folder, name) for name in names)):
                with open(path, "rb") as file:
                    self.assertNotIn(b"secret", file.read(), path)


if __name__ == "__main__":
    main(warnings="ignore")
