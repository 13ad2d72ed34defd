"""What the address field says of the page on show: its mark, its host however long, and names in other scripts."""

import os
import threading

from PIL import ImageChops

from bars import PageTest
from harness import main, reply, type_text, wait_for
from hosts import EXPIRED, Hosts
from widgets import Widgets

MIDDLE = (350, 300)
SECURE, OPEN, EXCEPTION = ("Secure connection", "Not secure: this page came without encryption",
                           "Not secure: you went on in spite of a bad certificate")
OWN, FILE, NOBODY = "A page of the program's own", "A file on this computer", "No site vouches for this page"
COLOURS = {SECURE: (0x1b, 0x7a, 0x3d), OPEN: (0xc6, 0x28, 0x28), EXCEPTION: (0xc2, 0x5e, 0), OWN: (0x2c, 0x5f, 0x94),
           FILE: (0x4a, 0x55, 0x63), NOBODY: (0x8a, 0x94, 0xa1)}


class AddressField(PageTest):
    def begin(self, pages, first, **more):
        self.hosts = Hosts(pages, **more)
        self.addCleanup(self.hosts.close)
        self.program = self.start(first, proxy=self.hosts.proxy, settings={"Default": "about:blank"})
        return self.program

    def wait_mark(self, name):
        """By its name, and on the screen by its colour, with none of the others'."""
        program = self.program
        left, top, width, height = wait_for(lambda: program.place(program.title, name, "push button"), f'"{name}"')
        box = (left, top, left + width, top + height)

        def shows_it():
            colours = {colour for _, colour in self.screen.shot().crop(box).getcolors(1000)}
            return [mark for mark, colour in COLOURS.items() if colour in colours] == [name]

        wait_for(shows_it, f'the picture of "{name}"')
        wait_for(lambda: [mark for mark in program.told_by("push button") if mark in COLOURS] == [name], f'"{name}" alone')

    def go(self, address, title):
        self.program.type_address(address)
        self.program.wait_title(title)

    def test_the_mark_is_of_the_page_on_show(self):
        release = threading.Event()
        self.addCleanup(release.set)
        good = "<title>Good</title><body onclick=\"location='http://slow.test/'\">"
        program = self.begin({"https://good.test/": good, "http://plain.test/": "<title>Plain</title>",
                              "http://slow.test/": lambda handler: release.wait(60),
                              "https://bad.test/": "<title>Bad</title>"},
                             "https://good.test/", tls=True, certificates={"bad.test": EXPIRED})
        program.wait_title("Good")
        self.wait_mark(SECURE)
        # What is typed is no page's address, nor is what is still being loaded on the page's wish.
        program.click(400, 57)
        type_text("bank")
        self.wait_mark(NOBODY)
        program.key("Escape")
        self.wait_mark(SECURE)
        program.click(*MIDDLE)
        wait_for(lambda: "http://slow.test/" in self.hosts.requests, "the request of the page")
        self.wait_mark(SECURE)
        program.type_address("http://slow.test/?typed")
        wait_for(lambda: "http://slow.test/?typed" in self.hosts.requests, "the request of the user")
        self.wait_mark(NOBODY)
        program.press(program.title, NOBODY)
        program.wait_active(program.wait_window("Properties"))
        wait_for(lambda: NOBODY in program.told_by("label"), "the same in words")
        program.key("Escape")
        wait_for(lambda: "Properties" not in program.windows().values(), "the end of Properties")
        release.set()
        self.go("http://plain.test/", "Plain")
        self.wait_mark(OPEN)
        self.go("https://bad.test/", "This connection isn't safe")
        self.wait_mark(OWN)
        program.click(*MIDDLE)
        program.key("Tab", "Tab", "Return")
        program.wait_title("Bad")
        self.wait_mark(EXCEPTION)
        # Each tab has its own.
        program.key("ctrl+t")
        program.wait_title("about:blank")
        self.wait_mark(OWN)
        self.go(os.path.join(program.home, "start.html"), "Welcome to Marlowick")
        self.wait_mark(FILE)
        program.key("ctrl+Page_Up")
        program.wait_title("Bad")
        self.wait_mark(EXCEPTION)
        self.assertEqual(program.close(), 0)

    def test_a_press_on_the_mark_says_more_of_the_page(self):
        body = "<title>Bücher</title>" + "x" * 2000
        program = self.begin({"https://bad.test/": "<title>Bad</title>", "https://good.test/there": body,
                              "http://plain.test/": lambda handler: reply(handler, "words", kind="text/plain")},
                             "https://bad.test/", tls=True, certificates={"bad.test": EXPIRED})
        program.wait_title("This connection isn't safe")
        program.click(*MIDDLE)
        program.key("Tab", "Tab", "Return")
        program.wait_title("Bad")
        for address, title, mark, told in (
                ("", "Bad", EXCEPTION, ["Bad", "https://bad.test/", "text/html"]),
                ("https://you:secret@good.test/there", "Bücher", SECURE,
                 ["Bücher", "https://good.test/there", "text/html", "2.0\N{NO-BREAK SPACE}kB (2022 bytes)"]),
                ("http://plain.test/", "plain.test", OPEN, ["http://plain.test/", "text/plain", "5 bytes"])):
            if address:
                self.go(address, title)
            program.press(title, mark)
            properties = Widgets(program, "Properties")
            for text in told:
                properties.one(text)
            words = wait_for(lambda: [text for text in program.told_by("label") if text.startswith(mark)], "the mark in words")[0]
            self.assertEqual("Certificate issued by CN=Test trusted" in words, mark != OPEN, words)
            properties.click("Close")
            properties.wait_end()
        self.assertEqual(program.close(), 0)

    def field(self):
        """The field's picture, without its mark."""
        program = self.program
        left, top, width, height = wait_for(lambda: program.place(program.title, "Address", "text", "entry"), "the field")
        return self.screen.shot().crop((left + 24, top + 2, left + width - 2, top + height - 2))

    def wait_field(self, like, unlike=None):
        def fits():
            now = self.field()
            return (not ImageChops.difference(now, like).getbbox() and
                    (unlike is None or ImageChops.difference(now, unlike).getbbox()))

        wait_for(fits, "the field's text")

    def test_the_host_is_seen_whatever_is_around_it(self):
        long = "http://www.bank.test." + "a" * 40 + "." + "b" * 40
        pages = {"http://a.test/": "<title>Short</title>", **{f"{long}.{end}.test/": f"<title>{end}</title>"
                                                              for end in ("evil", "good")}}
        program = self.begin(pages, "http://a.test/?" + "x" * 200)
        program.wait_title("Short")
        program.click(*MIDDLE)
        start = self.field()
        # Looked through to its end, and left.
        program.click(400, 57)
        program.key("End")
        wait_for(lambda: ImageChops.difference(self.field(), start).getbbox(), "the address's end")
        program.click(*MIDDLE)
        self.wait_field(start)
        # Of a host that is too long, the end tells whose it is.
        self.go(f"{long}.evil.test/", "evil")
        program.click(*MIDDLE)
        evil = self.field()
        self.go(f"{long}.good.test/", "good")
        program.click(*MIDDLE)
        self.assertTrue(ImageChops.difference(self.field(), evil).getbbox())
        self.assertEqual(program.close(), 0)

    def test_names_in_other_scripts_are_shown_where_they_deceive_nobody(self):
        plain, mixed = "xn--bcher-kva.test", "xn--pypal-4ve.test"
        link = "<title>{0}</title><a href='http://{0}/there' style='display:block;height:900px'>x</a>"
        program = self.begin({f"http://{host}/": link.format(host) for host in (plain, mixed)}, "about:blank")
        for host, shown in ((plain, "bücher.test"), (mixed, mixed)):
            with self.subTest(host):
                self.go(f"http://{host}/", host)
                wait_for(lambda: f"http://{shown}/" in program.field_texts(host), "the name in the field")
                program.move(10, 10)
                program.move(*MIDDLE)
                wait_for(lambda: f"http://{shown}/there" in program.told_by("label"), "the name in the status bar")
        self.assertEqual(program.close(), 0)

    def starts(self, parts):
        """From where on each part of the field's text is drawn."""
        import pyatspi
        field = wait_for(lambda: self.find(lambda node: node.name == "Address" and node.getRole() == pyatspi.ROLE_TEXT),
                         "the field").queryText()
        text, places, at = field.getText(0, -1), [], 0
        for part in parts:
            at = text.index(part, at)
            places.append(min(field.getCharacterExtents(at + n, pyatspi.DESKTOP_COORDS)[0] for n in range(len(part))))
        return places

    def test_no_part_of_an_address_leaves_its_place(self):
        hebrew = "שלום"
        host, path = "xn--9dbne9b", "/%D7%90%D7%97%D7%93/%D7%A9%D7%AA%D7%99%D7%9D"
        program = self.begin({f"http://{host}.test{path}": "<title>From the right</title>",
                              "http://a.test/%C3%BC": "<title>From the left</title>"}, "about:blank")
        # A name that one side alone can tell is shown in its own letters, a path of several only as it is sent.
        self.go(f"http://{host}.test{path}", "From the right")
        text = f"http://{hebrew}.test{path}"
        wait_for(lambda: text in program.field_texts("From the right"), "the address in the field")
        program.click(*MIDDLE)
        places = self.starts(["http://", hebrew, ".test", path[:8]])
        self.assertEqual(places, sorted(places))
        self.go("http://a.test/%C3%BC", "From the left")
        wait_for(lambda: "http://a.test/ü" in program.field_texts("From the left"), "the path in its own letters")
        self.assertEqual(program.close(), 0)


if __name__ == "__main__":
    main(warnings="ignore")
