"""The function-length scan on small sources: what counts as a function and where it starts and ends."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import long_functions  # noqa: E402


def body(lines):
    return "".join(f"    x += {k};\n" for k in range(lines))


class ScanTest(unittest.TestCase):
    def test_functions_found_with_their_lines(self):
        cases = [
            ("free function", "int F(int x) {\n" + body(3) + "    return x;\n}\n", [("F", 1, 6)]),
            ("member with brace-initialised members",
             "A::A(int v) : _a{v}, _b(v) {\n" + body(2) + "}\n", [("A::A", 1, 4)]),
            ("braces in comments, strings and raw strings",
             "void G() {\n    // }\n    auto s = \"}{\";\n    auto r = R\"x(})x\";\n    char c = '}';\n}\nint after() { return 1; }\n",
             [("G", 1, 6), ("after", 7, 7)]),
            ("lambdas belong to their function",
             "void H() {\n    auto f = [](int a) {\n        return a;\n    };\n}\n", [("H", 1, 5)]),
            ("inline members in a class in a namespace",
             "namespace N {\nclass C {\npublic:\n    int Get() const {\n        return 1;\n    }\n    int v{2};\n};\n}\n",
             [("Get", 4, 6)]),
            ("tables and enums are no functions",
             "enum class E { A, B };\nstatic const int kT[] = {1, 2};\nauto T() -> int {\n    return 0;\n}\n", [("T", 3, 5)]),
        ]
        for name, source, expected in cases:
            with self.subTest(name):
                self.assertEqual(list(long_functions.scan(source)), expected)

    def test_tree_fails_only_past_the_limit(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "core"))
            with open(os.path.join(root, "src", "core", "A.cpp"), "w", encoding="utf-8") as handle:
                handle.write("void Short() {\n" + body(10) + "}\nvoid Long() {\n" + body(20) + "}\n")
            self.assertEqual(long_functions.long_functions(root, 21), [("src/core/A.cpp", 13, "Long", 22)])
            self.assertEqual(long_functions.long_functions(root, 22), [])


if __name__ == "__main__":
    unittest.main()
