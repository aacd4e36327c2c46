/* The physical bound of the whole-program benchmark (programs.py): what it
 * costs only to read a program's input and write its output bytes.  It
 * reads standard input to its end, then writes to standard output the bytes
 * of a console file and into a new report file the bytes of a report, both
 * made by a run of the program, everything through one buffer of its own
 * with large reads and writes, as a program that makes its bytes must.
 * Not a file-to-file copy inside the kernel (cat may use one): no program
 * can write bytes it makes that way.
 *
 *     copy_bound CONSOLE_FILE REPORT_FILE REPORT_NAME < input > console
 */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char buf[1 << 20];

/* Moves everything from one descriptor to the other (to none when `to` is
 * negative) through the buffer.  0 on success, -1 with errno set. */
static int move(int from, int to) {
  for (;;) {
    ssize_t got = read(from, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) return 0;
    for (ssize_t done = 0; to >= 0 && done < got;) {
      ssize_t put = write(to, buf + done, (size_t)(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return -1;
      done += put;
    }
  }
}

static int fail(const char *what) {
  fprintf(stderr, "copy_bound: %s: %s\n", what, strerror(errno));
  return 1;
}

int main(int argc, char **argv) {
  int console, report, made;
  if (argc != 4) {
    fprintf(stderr, "usage: copy_bound CONSOLE_FILE REPORT_FILE REPORT_NAME\n");
    return 2;
  }
  if (move(0, -1) != 0) return fail("standard input");
  console = open(argv[1], O_RDONLY);
  if (console < 0 || move(console, 1) != 0) return fail(argv[1]);
  close(console);
  report = open(argv[2], O_RDONLY);
  made = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (report < 0) return fail(argv[2]);
  if (made < 0 || move(report, made) != 0) return fail(argv[3]);
  close(report);
  if (close(made) != 0) return fail(argv[3]);
  return 0;
}
