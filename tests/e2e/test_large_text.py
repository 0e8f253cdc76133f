"""Large text: with GTK's text scale at 2 (a low-vision player's setting) the window, its
buttons and its lists grow about twice as large, in the layout's proportions, so that every
caption keeps the room it has at the normal size; at scale 1 they keep the layout's pixels."""

import harness

# The window itself, a button with the longest caption, and a game list.
PARTS = (None, "排行榜(R)", "扫雷列表框")


class LargeText(harness.TestCase):
    def sizes_at(self, text_scale):
        q = self.start(env={"GDK_DPI_SCALE": str(text_scale)})
        q.wait_title("Quenbo(1.1)")
        # The window manager has placed and sized the window once the program is at rest.
        q.wait_at_rest()
        sizes = {part: q.size(part) for part in PARTS}
        self.assertEqual(q.close(), 0)
        return sizes

    def test_the_window_and_its_units_grow_with_the_text(self):
        normal = self.sizes_at(1)
        self.assertEqual(normal["排行榜(R)"], (100, 30))
        large = self.sizes_at(2)
        for part in PARTS:
            for normal_pixels, large_pixels in zip(normal[part], large[part]):
                with self.subTest(part=part or "the window"):
                    self.assertGreaterEqual(large_pixels / normal_pixels, 1.7,
                                            f"{normal[part]} at scale 1, {large[part]} at 2")
                    self.assertLessEqual(large_pixels / normal_pixels, 2.3)


if __name__ == "__main__":
    harness.main()
