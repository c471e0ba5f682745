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


def write_table(root, layers):
    rows = "".join(f"| {name} | {', '.join(f'`{p}`' for p in prefixes)} | what lives there |\n" for name, prefixes in layers)
    write(root, "src/README.md", "# Layers\n\n| layer | folders | what lives there |\n|---|---|---|\n" + rows)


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
        write(self.root, "apps/quor/CMakeLists.txt", "add_executable(quor main.cpp)\n")
        write_table(self.root, check_layers.LAYERS)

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
        write(self.root, "src/root/AppAssembly.cpp", '#include "exchange/ExchangeScreens.h"\n')
        # A file beside the start-up screens stays in their layer, whatever its name.
        write(self.root, "src/app/SystemManagerHelpers.cpp", '#include "exchange/ExchangeScreens.h"\n')
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertNotIn("AppAssembly.cpp", out)
        self.assertIn("src/app/SystemManagerHelpers.cpp:1: includes exchange/ExchangeScreens.h", out)

    def test_a_layer_table_that_differs_from_the_order_fails(self):
        layers = check_layers.LAYERS
        ui = [name for name, _ in layers].index("ui")
        swapped = list(layers)
        swapped[ui - 1], swapped[ui] = swapped[ui], swapped[ui - 1]
        for case, table in [
            ("two rows swapped", swapped),
            ("a row missing", layers[:ui] + layers[ui + 1 :]),
            ("a folder changed", layers[:ui] + [("ui", ["src/toolkit/"])] + layers[ui + 1 :]),
        ]:
            with self.subTest(case):
                write_table(self.root, table)
                status, out = self.run_check()
                self.assertEqual(status, 1)
                self.assertIn(f"src/README.md: layer {ui + 1} reads ", out)
        os.remove(os.path.join(self.root, "src/README.md"))
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn("src/README.md: missing", out)

    def test_the_build_takes_its_module_folders_lowest_first(self):
        self.assertEqual(check_layers.module_dirs(self.root), ["engine/io", "src/core", "src/ui", "apps/quor"])
        out = io.StringIO()
        with redirect_stdout(out):
            status = check_layers.main(["check_layers.py", "--module-dirs", self.root])
        self.assertEqual((status, out.getvalue()), (0, "engine/io\nsrc/core\nsrc/ui\napps/quor\n"))

    def test_a_module_folder_outside_every_layer_fails(self):
        write(self.root, "src/card/extra/CMakeLists.txt", "quor_module(NAME quor_card_extra DEPS quor_core)\n")
        status, out = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn("src/card/extra/CMakeLists.txt: a module folder no layer of the order places", out)

    def test_the_tree_itself_keeps_to_the_order(self):
        tree = os.path.join(os.path.dirname(__file__), "..", "..")
        out = io.StringIO()
        with redirect_stdout(out):
            status = check_layers.main(["check_layers.py", tree])
        self.assertEqual(status, 0, out.getvalue())


if __name__ == "__main__":
    unittest.main()
