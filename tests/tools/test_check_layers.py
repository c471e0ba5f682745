"""The layer check on small trees: a clean one passes, a climbing include or module dependency fails."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as handle:
        handle.write(text)


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        write(self.root, "engine/io/Files.h", "#pragma once\n#include <string>\n")
        write(self.root, "src/core/DataHandler.h", '#pragma once\n#include "engine/io/Files.h"\n')
        write(self.root, "src/ui/MessagePopup.h", '#pragma once\n#include "core/DataHandler.h"\n')
        write(self.root, "src/app/HomeScene.cpp", '#include "ui/MessagePopup.h"\n#include "Missing.h"\n')
        write(self.root, "src/core/CMakeLists.txt", "quor_module(NAME quor_core DEPS engine_io)\n")
        write(self.root, "src/ui/CMakeLists.txt", "quor_module(NAME quor_ui DEPS quor_core)\n")
        write(self.root, "engine/io/CMakeLists.txt", "quor_module(NAME engine_io)\n")

    def tearDown(self):
        self.dir.cleanup()

    def run_check(self):
        out = io.StringIO()
        with redirect_stdout(out):
            status = check_layers.main(["check_layers.py", self.root])
        return status, out.getvalue()

    def test_includes_and_modules_that_keep_to_the_order_pass(self):
        status, out = self.run_check()
        self.assertEqual(status, 0, out)

    def test_an_include_from_a_higher_layer_fails(self):
        # The screen toolkit reaching the app: the deliberately climbing include.
        write(self.root, "src/ui/ButtonManager.cpp", '#include "app/HomeScene.h"\n')
        write(self.root, "src/app/HomeScene.h", "#pragma once\n")
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn("src/ui/ButtonManager.cpp:1: includes app/HomeScene.h (app), above its own layer ui", out)

    def test_a_module_depending_on_a_higher_one_fails(self):
        write(self.root, "src/core/CMakeLists.txt", "quor_module(NAME quor_core DEPS engine_io quor_ui)\n")
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn("quor_core depends on quor_ui (ui), above its own layer core", out)

    def test_the_composition_root_may_see_every_subsystem(self):
        write(self.root, "src/exchange/ExchangeScreens.h", "#pragma once\n")
        write(self.root, "src/app/AppAssembly.cpp", '#include "exchange/ExchangeScreens.h"\n')
        write(self.root, "src/app/TutorialManager.cpp", '#include "exchange/ExchangeScreens.h"\n')
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertNotIn("AppAssembly.cpp", out)
        self.assertIn("src/app/TutorialManager.cpp:1: includes exchange/ExchangeScreens.h", out)

    def test_the_tree_itself_keeps_to_the_order(self):
        tree = os.path.join(os.path.dirname(__file__), "..", "..")
        out = io.StringIO()
        with redirect_stdout(out):
            status = check_layers.main(["check_layers.py", tree])
        self.assertEqual(status, 0, out.getvalue())


if __name__ == "__main__":
    unittest.main()
